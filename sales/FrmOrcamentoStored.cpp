// The quote screen and the stored quotes: reopening one from the quote list
// (its header locked, not marked changed) and handing the quote on screen to
// the closing dialog, which answers through Retorno.
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/FrmOrcamento.h"
#include "sales/KitStock.h"

namespace sales {

namespace {

constexpr const char* EmptyDate = "__/__/____";

std::string NameOf(const char* sql, const std::string& code)
{
    const rt::Value v = core::AppDatabase.scalar(sql, {code});
    return v.isNull() ? std::string() : v.toText();
}

} // namespace

void FrmOrcamento::CmdAlterarOrcam_Click()
{
    // Another quote takes the screen: a correction waiting in the entry row
    // is settled first, as the clerk answers.
    if (!settleRowCorrection())
        return;
    if (!OrcamSelecionado && LstProduto.listCount() > 0) {
        if (core::ShowMessage(292, "Atenção!!! Deseja cancelar o orçamento iniciado?") != 6) {
            focusAfterReopening();
            return;
        }
    } else if (OrcamSelecionado && OrcamAlterado) {
        if (core::ShowMessage(292, "Atenção!!! Deseja cancelar as alterações realizadas no orçamento selecionado?")
            != 6) {
            CmdFecharOrcamento.setFocus();
            return;
        }
    }
    core::SelectedDocumentCode.clear();
    core::OpenWindow("FrmMostraOrcamento");
    const std::string picked = core::SelectedDocumentCode;
    bool found = false;
    if (!picked.empty()) {
        Orcamento.setIndex("Orcamento1");
        Orcamento.seek("=", {picked});
        found = !Orcamento.noMatch();
    }
    if (found) {
        ClearQuote();
        ShowStoredQuote();
        SetHeaderEnabled(false);
    } else {
        StartNewQuote();
    }
    focusAfterReopening();
}

void FrmOrcamento::focusAfterReopening()
{
    if (TxtCliente.enabled())
        TxtCliente.setFocus();
    else
        CmdIncluirProduto.setFocus();
}

void FrmOrcamento::ShowStoredQuote()
{
    // Shown as read once, header and items together: what the clerk sees is
    // what the closing decides on.
    const rt::Value code = Orcamento.field("Codigo");
    Shown.read(core::AppDatabase, code.toText());
    auto field = [this](const std::string& column) { return Shown.header().value(column); };
    LblCodigo.setCaption(rt::PadCode(code, 6));
    const rt::Value day = field("Data");
    TxtData.setText(day.isNull() ? std::string(EmptyDate) : core::ApplyInputMask(day, core::mask::Date));
    const std::string customer = rt::PadCode(field("Cliente"), 6);
    TxtCliente.setText(customer);
    TxtDescCliente.setText(NameOf("SELECT Nome FROM Clientes WHERE Codigo = ? LIMIT 1", customer));
    const std::string seller = rt::PadCode(field("Vendedor"), 3);
    TxtVendedor.setText(seller);
    TxtDescVendedor.setText(NameOf("SELECT Nome FROM Vendedor WHERE Codigo = ? LIMIT 1", seller));
    const rt::Value form = field("Parcelas");
    FormaPagamento = form.isNull() ? std::string() : rt::PadCode(form, 2);
    const rt::Value remarks = field("Observacao");
    Observacao = remarks.isNull() ? std::string() : remarks.toText();
    for (std::int16_t i = 1; i <= 12; ++i) {
        const std::string n = std::to_string(i);
        setValor(i, StockFigure(field("Valor" + n)).value_or(rt::Currency{}));
        const std::optional<rt::DateTime> due = field("Vencimento" + n).toDate();
        setVencimento(i, due ? due->date() : rt::Date{});
    }
    LoadQuoteItems();
    OrcamSelecionado = true;
}

void FrmOrcamento::CmdFecharOrcamento_Click()
{
    if (TxtData.text() == EmptyDate) {
        core::ShowMessage(64, "Por favor, selecione um data.");
        TxtData.setFocus();
        return;
    }
    if (TxtCliente.text().empty()) {
        core::ShowMessage(64, "Por favor, selecione um cliente.");
        TxtCliente.setFocus();
        return;
    }
    if (TxtVendedor.text().empty()) {
        core::ShowMessage(64, "Por favor, selecione um vendedor.");
        TxtVendedor.setFocus();
        return;
    }
    // A line called back and corrected is never stored at its old figures
    // without a word.
    if (!settleRowCorrection())
        return;
    auto refuse = [this](const char* text) {
        core::ShowMessage(64, text);
        if (EntryRowVisible)
            TxtProduto.setFocus();
        else
            focusAfterHeader();
    };
    if (LstProduto.listCount() == 0)
        return refuse("Você não incluíu item algum.");
    // A closing of nothing has no instalment to lay out: refused before it
    // opens, as the sale's is.
    if (SaleLine::Number(TxtTotal.text()) <= rt::Currency{})
        return refuse("Atenção!!! Este orçamento não pode ser finalizado, pois o valor total não pode ser menor ou "
                      "igual a zero.");
    TxtProduto.setText("");
    core::OpenWindow("FrmFechaOrcamento");
    if (Retorno == "Cancelado") {
        if (EntryRowVisible)
            TxtProduto.setFocus();
        else
            focusAfterHeader();
    } else if (Retorno == "Finalizado") {
        ui::DoEvents();
        // The quote is stored: a next number not read is said as such.
        core::ShowAfterStoredWrite([this] { StartNewQuote(); });
    }
    Retorno.clear();
}

} // namespace sales
