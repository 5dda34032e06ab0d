// The take-over of a stored conditional sale into the sale screen: its
// customer (through the same checks as a typed one), seller, payment form,
// notes and items. The conditional sale stays stored until the sale is
// closed: the closing removes it (its goods going back to stock when they had
// left it) in the sale's own transaction, so a sale cleared or abandoned
// leaves it as it was. The screen fills itself from one read of the header
// and items, which the closing compares with the stored rows: a conditional
// completed, changed, sold or deleted elsewhere meanwhile is not sold.
#include "core/DatabaseErrors.h"
#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "sales/FrmVenda.h"
#include "sales/ConditionalRemoval.h"
#include "sales/NumberEntry.h"
#include "sales/SaleLine.h"

namespace sales {

void FrmVenda::CmdSelecionarOrcam_Click()
{
    if (LstProduto.listCount() == 0 || core::ShowMessage(292, "Atenção!!! Deseja cancelar a venda iniciada?") == 6) {
        core::SelectedDocumentCode.clear();
        core::OpenWindow("FrmMostraCondicional");
        core::ShownState shown;
        if (!core::SelectedDocumentCode.empty()) {
            // Its clerk is still adding to it: sold here, it would go from
            // under her. One a crashed program of this station left is
            // claimed before the customer's checks open their windows, so
            // another program cannot take it too meanwhile.
            bool elsewhere = false;
            try {
                ReadConditional(shown, core::SelectedDocumentCode);
                elsewhere = !ClaimShownConditional(shown);
            } catch (const db::Error& e) {
                core::ReportDatabaseFailure(e);
                shown.clear();
            }
            if (elsewhere) {
                core::ShowMessage(16, EnteredElsewhereText);
                shown.clear();
            }
        }
        if (shown.empty()) {
            StartNewSale();
        } else {
            ClearSale(false);
            ShownConditional = std::move(shown);
            // A name that cannot be read is said, never shown (and sold) blank.
            try {
                LoadConditionalHeader();
            } catch (const db::Error& e) {
                core::ReportDatabaseFailure(e);
                StartNewSale();
            }
        }
    }
    TxtCliente.setFocus();
}

bool FrmVenda::LoadConditionalHeader()
{
    // From the take-over's one read: the checks below open other windows.
    const core::ShownState& shown = ShownConditional;
    const std::string number = rt::PadCode(shown.value("Codigo"), 6);
    const std::string customer = rt::PadCode(shown.value("Cliente"), 6);
    const std::string seller = rt::PadCode(shown.value("Vendedor"), 3);
    const std::string paymentForm = rt::PadCode(shown.value("FormaPagamento"), 2);
    const rt::Value notes = shown.value("Observacao");

    OrcamCodigo = number;
    SaleDay.fill();
    TxtCliente.setText(customer);
    TxtCliente.setTag(customer);
    TxtDescCliente.setText(core::LookupFieldByKey("Nome", "Clientes", "Codigo", customer, "").toText());
    if (!CheckCustomerRecord() || CheckCustomerBlock(customer)) {
        ClearSale(true);
        return false;
    }
    TxtVendedor.setText(seller);
    TxtDescVendedor.setText(core::LookupFieldByKey("Nome", "Vendedor", "Codigo", seller, "").toText());
    FormaPagamento = paymentForm;
    // The form comes as if typed into the closing's payment box, which puts
    // the first instalment in cash: the closing opens showing what it stores.
    Dinheiro1 = true;
    Observacao = core::ApplyInputMask(notes, core::mask::Text);
    LoadConditionalItems();
    OrcamSelecionado = true;
    return true;
}

void FrmVenda::LoadConditionalItems()
{
    LstProduto.clear();
    const core::ShownState& items = ShownConditional;
    for (std::size_t row = 0; row < items.rows(); ++row) {
        if (items.value("Produto", row).isNull())
            continue;   // a conditional without items
        SaleLine::Fields f;
        f.code = rt::Trim(items.value("Produto", row).toText());
        f.description = core::LookupFieldByKey("Produto", "Produto", "Codigo", f.code, "").toText();
        f.unitPrice = MoneyText(items.value("ValorUnitario", row).toCurrency());
        const rt::Currency quantity = items.value("Quantidade", row).toCurrency().rounded(2);
        f.quantity = rt::Format(rt::Value(quantity), quantity.raw() % rt::Currency::Scale == 0 ? "##,##0" : "##,##0.00");
        f.surcharge = "0,00";
        f.surchargeKind = "0";
        f.discount = "0,00";
        f.discountKind = "0";
        f.total = MoneyText(SaleLine::Number(f.unitPrice) * SaleLine::Number(f.quantity));
        LstProduto.addItem(SaleLine::Compose(f));
    }
    CalcularTotais();
}

rt::Currency FrmVenda::ConditionalHolding(const std::string& product) const
{
    // Only a completed conditional took its goods off the shelf; an
    // unfinished one left them there.
    rt::Currency held;
    const core::ShownState& shown = ShownConditional;
    if (!OrcamSelecionado || shown.empty() || !shown.value("Completada").toBool())
        return held;
    for (std::size_t row = 0; row < shown.rows(); ++row) {
        const rt::Value item = shown.value("Produto", row);
        const rt::Value quantity = shown.value("Quantidade", row);
        if (!item.isNull() && rt::Trim(item.toText()) == rt::Trim(product) && quantity.isNumeric())
            held += quantity.toCurrency();
    }
    return held;
}

} // namespace sales
