#pragma once
// "Bloqueio de Clientes": a customer blocked with a date and a reason, the
// block changed, released for sales, its release withdrawn, and the customer
// unblocked, each after a manager's consent. Automatic blocks ("Notas
// vencidas") are shown and handled like the others.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CustomerFields.h"
#include "core/ShownState.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace core {
class ConsentCommand;
}

namespace customers {

class FrmBloqueio : public ui::Form {
public:
    FrmBloqueio();
    ~FrmBloqueio() override;

    ui::Label LblCliente{this, "LblCliente"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::TextBox TxtDescCliente{this, "TxtDescCliente"};
    ui::Button3D CmdPesquisa4{this, "CmdPesquisa4"};
    ui::Label LblData{this, "LblData"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdCalendario2{this, "CmdCalendario2"};
    ui::Label LblObservacao{this, "LblObservacao"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Label LblResponsavel{this, "LblResponsavel"};
    ui::TextBox TxtResponsavel{this, "TxtResponsavel"};
    ui::Label LblLiberada{this, "LblLiberada"};
    ui::TextBox TxtLiberada{this, "TxtLiberada"};
    ui::Label LblValor{this, "LblValor"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Button3D CmdBloquear{this, "CmdBloquear"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdDesbloquear{this, "CmdDesbloquear"};
    ui::Button3D CmdLiberar{this, "CmdLiberar"};
    ui::Button3D CmdRetirar{this, "CmdRetirar"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    void LimpaCampos();
    void LimpaCamposFoco();

private:
    // False when the tables could not be opened (said): the window shuts.
    bool AbreTabela();
    // False when the block was not stored (the clerk gave up retrying).
    bool GravaDados();
    // How a change, release, withdrawal or unblocking ended: stored;
    // refused on the block as it stands now (gone, or changed elsewhere);
    // or failed in the database, nothing stored.
    enum class Written { Stored, Refused, Failed };
    Written AlteraDados(bool release, bool withdraw);
    void ShowBlock();
    bool ChecksPass();
    // A manager's consent to the one command; a general prompt's manager is
    // handed to the write that follows through SelectedUserName.
    bool Authorised(const core::ConsentCommand& command);
    void SetButtons(bool bloquear, bool alterar, bool desbloquear, bool liberar, bool retirar, bool limpar);
    void Bloquear();
    void Alterar(bool withdraw);
    void Desbloquear();
    // Deletes the block as shown, or says it was changed elsewhere.
    Written DeleteShownBlock();
    void Liberar();
    void CheckDate();

    // The fields the clerk types over a block shown, with their columns.
    std::vector<std::pair<const char*, const ui::TextBox*>> typedFields() const;

    std::unique_ptr<core::CustomerFields> customer_;
    // The customer whose block (or none) the screen shows, and that block as
    // stored and as the boxes showed it: a change writes only the fields the
    // clerk typed over, and a change, release, withdrawal or unblocking is
    // refused when what it decides on was changed elsewhere meanwhile.
    std::string shownCustomer_;
    core::ShownState shown_;
};

}  // namespace customers
