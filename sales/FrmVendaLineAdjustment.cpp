// The surcharge and discount of the line being entered, each an amount ("$")
// or a percentage of price x quantity, the line total, and the product's
// discount limit, above which a manager must consent.
#include "core/EntryBoxes.h"
#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"
#include "sales/FrmVenda.h"
#include "sales/NumberEntry.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

constexpr const char* CR = "\r";

} // namespace

void FrmVenda::wireLineAdjustments()
{
    WireAdjustmentBox({TxtAcrescimo, LblPercA, TxtQuantidade, TxtDesconto}, swallowEnterPress_,
                      [this] { CalculateLineTotal(); });
    WireAdjustmentBox({TxtDesconto, LblPercD, TxtAcrescimo, TxtValorTotal}, swallowEnterPress_,
                      [this] { CalculateLineTotal(); });
}

void FrmVenda::CalculateLineTotal()
{
    if (!ReadsAsNumber(TxtQuantidade.text()) || !ReadsAsNumber(TxtValorUnitario.text())) {
        TxtValorTotal.setText("");
        return;
    }
    const rt::Currency base = SaleLine::Number(TxtValorUnitario.text()) * SaleLine::Number(TxtQuantidade.text());
    const rt::Currency surcharge =
        ReadsAsNumber(TxtAcrescimo.text())
            ? SaleLine::AdjustmentAmount(base, SaleLine::Number(TxtAcrescimo.text()), LblPercA.caption())
            : rt::Currency{};
    rt::Currency discount =
        ReadsAsNumber(TxtDesconto.text())
            ? SaleLine::AdjustmentAmount(base, SaleLine::Number(TxtDesconto.text()), LblPercD.caption())
            : rt::Currency{};

    // The limit is asked about only on the way into the line total, so that
    // moving back through the row never stops the clerk.
    if (activeControl() == &TxtValorTotal) {
        const rt::Currency allowedByProduct = SaleLine::PercentOf(base, ProductDiscountLimit);
        const rt::Currency allowedByLine = AcceptedLineDiscountIsAmount
                                               ? AcceptedLineDiscount
                                               : SaleLine::PercentOf(base, AcceptedLineDiscount);
        if (discount > allowedByProduct && discount > allowedByLine && !discountConsented()) {
            TxtDesconto.setText("");
            TxtDesconto.setFocus();
            discount = {};
        }
    }
    TxtValorTotal.setText(MoneyText(base + surcharge - discount));
}

// Asks for the manager's consent to a discount above the product's limit.
bool FrmVenda::discountConsented()
{
    const std::string question = "Atenção!!! O desconto permitido para este produto é de no máximo "
                                 + MoneyText(ProductDiscountLimit) + "%." + CR + CR
                                 + "Para efetuar um desconto maior que o permitido, é necessário a senha gerencial."
                                 + CR + "Deseja efetuar o desconto excedente?";
    if (core::ShowMessage(276, question) != 6)
        return false;
    ui::form<core::FrmSenhaGeral>().show(ui::Modal);
    if (core::PasswordAccepted != "Sim")
        return false;
    if (core::UserLevel == "1" || core::UserLevel == "2")
        return true;
    core::ShowMessage(64, "Atenção!!! Não é permitido para este nível de usuário.");
    return false;
}

} // namespace sales
