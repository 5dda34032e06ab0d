#pragma once
// "Manutenção de Notas": one note of a customer shown, with three operations:
// a new due date for a note nothing was paid on (its interest charged again
// from that date), the deletion of a note not settled, and the reversal of
// every settlement of a note with a paid amount (its items deleted, one "009"
// entry on the customer's card and one in the cash book, the note reopened).
// Each in one transaction; the due-date change and the reversal rerun the
// customer's interest inside theirs.
#include <memory>
#include <string>

#include "core/CustomerFields.h"
#include "core/ShownState.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace db {
class Recordset;
}

namespace customers {

class FrmManutencaoNota : public ui::Form {
public:
    FrmManutencaoNota();
    ~FrmManutencaoNota() override;

    ui::Label LblCliente{this, "LblCliente"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::Button3D CmdCliente{this, "CmdCliente"};
    ui::TextBox TxtDescCliente{this, "TxtDescCliente"};
    ui::Label LblNota{this, "LblNota"};
    ui::TextBox TxtNota{this, "TxtNota"};
    ui::Button3D CmdNota{this, "CmdNota"};
    ui::Label LblVenda{this, "LblVenda"};
    ui::TextBox TxtVenda{this, "TxtVenda"};
    ui::Label LblProcesso{this, "LblProcesso"};
    ui::MaskEdBox TxtProcesso{this, "TxtProcesso"};
    ui::Label LblVencimento{this, "LblVencimento"};
    ui::MaskEdBox TxtVencimento{this, "TxtVencimento"};
    ui::Label LblValor{this, "LblValor"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Label LblBaixado{this, "LblBaixado"};
    ui::TextBox TxtBaixado{this, "TxtBaixado"};
    ui::Label LblData{this, "LblData"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdData{this, "CmdData"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExtornar{this, "CmdExtornar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    // The reversal: true when committed, or when the note had nothing to reverse.
    bool ReverseNoteSettlements();

private:
    bool OpenTables();
    // The note, with "Itens" the count of its settlement items.
    void ShowNote(const db::Recordset& note);
    void BlankNote();
    void FullClear();
    bool SeekNote(bool fromLeaving);
    void AfterNoteShown();
    void ChooseNote();
    void ChangeDueDate();
    // The customer's interest charged again, with its card entry, inside
    // the caller's transaction.
    void ReadjustCustomerInterestOf(const std::string& customer);
    void DeleteNote();
    void Reverse();
    // The reversal's writes inside the caller's transaction; false when the
    // cash book refuses today (nothing to commit then).
    bool PostReversal(const std::string& note, rt::Date today);

    std::unique_ptr<core::CustomerFields> customer_;
    // The note as the clerk saw it: its code, whose it is, what it owes and
    // was paid (amount, settled flag, paid amount, settlement items) and its
    // due date, compared again inside each change's transaction.
    std::string shownCode_;
    core::ShownState shown_;
    // The customer the boxes named when the note was shown.
    std::string shownCustomer_;
};

}  // namespace customers
