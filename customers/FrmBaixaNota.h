#pragma once
// "Baixa de Notas": a clerk picks a customer, chooses some of the customer's
// open notes, then enters what the customer hands over (cash, cheque, card,
// another history), an optional discount, the processing date, the person
// responsible and remarks, and settles. Two phases: selection (customer and
// notes) and payment; SetPaymentPanelEnabled switches between them.
#include <memory>
#include <string>

#include "core/CustomerFields.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmBaixaNota : public ui::Form {
public:
    FrmBaixaNota();
    ~FrmBaixaNota() override;

    ui::Label LblCliente{this, "LblCliente"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::Button3D CmdCliente{this, "CmdCliente"};
    ui::TextBox TxtDescCliente{this, "TxtDescCliente"};
    ui::Label LblSelecionaNota{this, "LblSelecionaNota"};
    ui::Button3D CmdSelecionaNota{this, "CmdSelecionaNota"};
    ui::Label LblRetiraNota{this, "LblRetiraNota"};
    ui::Button3D CmdRetiraNota{this, "CmdRetiraNota"};
    ui::Label LblValorTotalNota{this, "LblValorTotalNota"};
    ui::Label LblValor{this, "LblValor"};
    ui::CheckBox ChkRetirarJuros{this, "ChkRetirarJuros"};
    ui::Button3D CmdEfetuarBaixa{this, "CmdEfetuarBaixa"};
    ui::Label LblSelecionaPagamento{this, "LblSelecionaPagamento"};
    ui::Frame GrpPagamento{this, "GrpPagamento"};
    ui::CheckBox ChkDinheiro{&GrpPagamento, "ChkDinheiro"};
    ui::CheckBox ChkCheque{&GrpPagamento, "ChkCheque"};
    ui::CheckBox ChkCartao{&GrpPagamento, "ChkCartao"};
    ui::CheckBox ChkOutros{&GrpPagamento, "ChkOutros"};
    ui::Label LblDesconto{this, "LblDesconto"};
    ui::Frame GrpDesconto{this, "GrpDesconto"};
    ui::OptionButton OptR1{&GrpDesconto, "OptR1"};
    ui::OptionButton OptP1{&GrpDesconto, "OptP1"};
    ui::TextBox TxtDesconto{this, "TxtDesconto"};
    ui::Label LblDinheiro{this, "LblDinheiro"};
    ui::TextBox TxtDinheiro{this, "TxtDinheiro"};
    ui::Label LblCheque{this, "LblCheque"};
    ui::TextBox TxtCheque{this, "TxtCheque"};
    ui::Label LblCartao{this, "LblCartao"};
    ui::TextBox TxtCartao{this, "TxtCartao"};
    ui::Label LblOutros{this, "LblOutros"};
    ui::TextBox TxtOutros{this, "TxtOutros"};
    ui::Label LblHistorico{this, "LblHistorico"};
    ui::TextBox TxtHistorico{this, "TxtHistorico"};
    ui::Button3D CmdHistorico{this, "CmdHistorico"};
    ui::Label LblDescHistorico{this, "LblDescHistorico"};
    ui::Label LblValorTotal2{this, "LblValorTotal2"};
    ui::Label LblValorTotal{this, "LblValorTotal"};
    ui::Label LblValorBaixado2{this, "LblValorBaixado2"};
    ui::Label LblValorBaixado{this, "LblValorBaixado"};
    ui::Label LblSaldo2{this, "LblSaldo2"};
    ui::Label LblSaldo{this, "LblSaldo"};
    ui::Label LblData{this, "LblData"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdData{this, "CmdData"};
    ui::Label LblAutoriza{this, "LblAutoriza"};
    ui::TextBox TxtAutoriza{this, "TxtAutoriza"};
    ui::Button3D CmdAutoriza{this, "CmdAutoriza"};
    ui::Label LblDescAutoriza{this, "LblDescAutoriza"};
    ui::Label LblObservacao{this, "LblObservacao"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Button3D CmdBaixar{this, "CmdBaixar"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::ListBox LstNotas{this, "LstNotas"};
    ui::ControlArray<ui::Line> Lne{this, "Lne"};

    // The sums of the held notes, copied in by the selected-notes list.
    rt::Currency TotalValor;
    rt::Currency TotalJuros;
    rt::Currency TotalGeral;

    void SetPaymentPanelEnabled(bool enabled);
    void RecalcSettlementTotals();
    void ResetSelectedNotes();
    void ClearSettlement();

private:
    bool OpenSettlementTables();
    void ApplySelectedTotal();
    void SelectNotes();
    void TakeNotesOut();
    void Settle();
    void ChooseHistoryOrAuthoriser(bool history);
    // Puts a code into the history or the authoriser box with its
    // description. A history must be a credit history (what is paid under
    // "Outros" lowers the debt): a debit one is refused in words, the box
    // emptied and focused.
    enum class Code { Taken, Missing, Debit };
    Code TakeCode(bool history, const std::string& code);
    // The date comes after an amount and, for "other" settlements, a history:
    // sends the focus back to the first of those still missing.
    bool SendFocusBeforeDate();
    void ChooseDate();
    void PaymentFormClicked(ui::CheckBox& box, ui::TextBox& amount);
    bool AnyPaymentForm() const;
    ui::TextBox* FirstTickedAmount(int from) const;
    // The money rule on an amount box (not the discount in percent): true
    // when it refused the box's text.
    bool AmountRefused(ui::TextBox& box);
    void WireAmountBox(ui::TextBox& box, int order);
    void WireCodeBox(bool history);
    // The date rule, run on leaving the box and again at "Baixar": a text
    // that is no date is refused (false, the box emptied and focused); any
    // day other than today is replaced by today with a message, since the
    // settlement is stored under the day it runs.
    bool CheckDate();
    void Refuse(ui::Control& focus, const std::string& text);
    // Whether the box being left loses the focus to "&Limpa" or "Fecha": the
    // clerk is abandoning the settlement.
    bool Abandoning() const;

    std::unique_ptr<core::CustomerFields> customer_;
    // "&Limpa" was asked for by its access key, until the date box is
    // entered again or the screen is cleared.
    bool clearingByKey_ = false;
};

}  // namespace customers
