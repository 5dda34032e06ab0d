#pragma once
// "Baixa de Cheques": the open cheques listed by due date; the clerk picks
// some into this workstation's list and settles them all at once, on one
// date to one destination. In its selection mode (ParaSelecao, set by the
// payables screen before the window loads, with the date and destination
// filled by it) the window only collects the picks for its caller and
// settles nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "cheques/ChequeSelection.h"
#include "core/NameCompletion.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace cheques {

class FrmBaixaCheque : public ui::Form {
public:
    FrmBaixaCheque();

    // The selection mode; read while the window loads, cleared when it closes.
    static inline bool ParaSelecao = false;

    ui::Label LblCabecalho1{this, "LblCabecalho1"};
    ui::ListBox LstDescricao{this, "LstDescricao"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label Label2{this, "Label2"};
    ui::MaskEdBox TxtProcessamento{this, "TxtProcessamento"};
    ui::Label Label3{this, "Label3"};
    ui::Label LblCabecalho2{this, "LblCabecalho2"};
    ui::ListBox LstSelecionado{this, "LstSelecionado"};
    ui::Frame Label6{this, "Label6"};
    ui::Label Label4{&Label6, "Label4"};
    ui::MaskEdBox TxtDataBaixa{&Label6, "TxtDataBaixa"};
    ui::Button3D CmdCalendario2{&Label6, "CmdCalendario2"};
    ui::Label Label5{&Label6, "Label5"};
    ui::Button3D CmdPesquisa{&Label6, "CmdPesquisa"};
    ui::TextBox TxtDestino{&Label6, "TxtDestino"};
    ui::Button3D CmdBaixar{this, "CmdBaixar"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::Timer TmrSair{this, "TmrSair"};

    // The typing state of the destination box (1: the next change is not completed).
    std::int16_t DestinationTyping = 0;

    void AbreTabela();
    void ListaCheque();
    void ListaChequeSelecionado();
    // Settles this workstation's open picks; false when nothing was written.
    bool BaixaDados();
    void ExcluiCheque();
    void LimpaCampos();

private:
    struct OpenCheque {
        PickedCheque cheque;
        std::string codigoCliente;
    };
    ChequeSelection selection() const;
    const OpenCheque* openCheque(int line) const;
    void showCustomer();
    void pick();
    void unpick();
    void settle();
    void clearPicks();
    bool askClearPicks();
    bool checkDate(bool enter);
    void destinationEnter();
    void destinationList();
    bool placeExists();
    // Says the destination is no registered place and puts the clerk back in its box.
    bool refuseUnregisteredPlace();
    void focusAfterDestination();
    template <class F>
    void safely(F&& f);

    std::vector<OpenCheque> open_;
    std::unique_ptr<core::NameCompletion> completion_;
};

}  // namespace cheques
