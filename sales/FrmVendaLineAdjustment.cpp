// The surcharge and discount of the line being entered, each an amount ("$")
// or a percentage of price x quantity, the line total, and the product's
// discount limit, above which a manager must consent.
#include <stdexcept>

#include "core/EntryBoxes.h"
#include "core/FieldLookup.h"
#include "core/Consent.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"
#include "sales/FrmVenda.h"
#include "sales/NumberEntry.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

constexpr const char* CR = "\r";

const core::ConsentCommand LineDiscountConsent{"FrmVenda.DescontoNoItem", core::ConsentPrompt::General};

// Whether `discount` on `base` is at most the rate of `allowed` on
// `allowedBase` (cross-multiplied, so that no rate is rounded).
bool WithinRate(rt::Currency base, rt::Currency discount, rt::Currency allowedBase, rt::Currency allowed)
{
    if (allowedBase <= rt::Currency{})
        return discount <= rt::Currency{};
    return discount.toDouble() * allowedBase.toDouble() <= allowed.toDouble() * base.toDouble() + 1e-9;
}

} // namespace

void FrmVenda::wireLineAdjustments()
{
    WireAdjustmentBox({TxtAcrescimo, LblPercA, TxtQuantidade, TxtDesconto}, swallowEnterPress_,
                      [this] { CalculateLineTotal(&TxtAcrescimo); });
    WireAdjustmentBox({TxtDesconto, LblPercD, TxtAcrescimo, TxtValorTotal}, swallowEnterPress_,
                      [this] { CalculateLineTotal(&TxtDesconto); });
}

bool FrmVenda::CalculateLineTotal(ui::TextBox* from)
{
    if (!ReadsAsNumber(TxtQuantidade.text()) || !ReadsAsNumber(TxtValorUnitario.text())) {
        TxtValorTotal.setText("");
        return true;
    }
    rt::Currency base, surcharge, discount;
    const auto figures = [&] {
        base = SaleLine::Number(TxtValorUnitario.text()) * SaleLine::Number(TxtQuantidade.text());
        surcharge = ReadsAsNumber(TxtAcrescimo.text())
                        ? SaleLine::AdjustmentAmount(base, SaleLine::Number(TxtAcrescimo.text()), LblPercA.caption())
                        : rt::Currency{};
        discount = ReadsAsNumber(TxtDesconto.text())
                       ? SaleLine::AdjustmentAmount(base, SaleLine::Number(TxtDesconto.text()), LblPercD.caption())
                       : rt::Currency{};
        static_cast<void>(base + surcharge - discount);
    };
    // Figures too large for money refuse the box just left; the line keeps no total.
    bool fits = true;
    if (from) {
        fits = core::GuardMoneyFigure(*from, figures);
    } else {
        try {
            figures();
        } catch (const std::overflow_error&) {
            fits = false;
        }
    }
    if (!fits) {
        TxtValorTotal.setText("");
        return false;
    }
    bool stands = true;

    // A discount above the line's amount is no discount any consent can
    // allow: said at its box whichever box was left.
    if (SaleLine::WorthLessThanNothing(base, surcharge, discount)) {
        core::ShowMessage(64, SaleLine::DiscountAboveLineText(base + surcharge));
        TxtDesconto.setText("");
        TxtDesconto.setFocus();
        discount = {};
        stands = false;
    }
    // The limit is asked about on the way into the line total, so that
    // moving back through the row never stops the clerk; the line's store
    // asks again whatever way the focus took (AddOrReplaceLine).
    else if (activeControl() == &TxtValorTotal && !rowDiscountStands(base, discount)) {
        TxtDesconto.setText("");
        TxtDesconto.setFocus();
        discount = {};
        stands = false;
    }
    TxtValorTotal.setText(MoneyText(base + surcharge - discount));
    return stands;
}

std::optional<std::pair<rt::Currency, rt::Currency>> FrmVenda::rowDiscount() const
{
    if (!ReadsAsNumber(TxtQuantidade.text()) || !ReadsAsNumber(TxtValorUnitario.text())
        || !ReadsAsNumber(TxtDesconto.text()))
        return std::nullopt;
    try {
        const rt::Currency base = SaleLine::Number(TxtValorUnitario.text()) * SaleLine::Number(TxtQuantidade.text());
        return std::pair{base,
                         SaleLine::AdjustmentAmount(base, SaleLine::Number(TxtDesconto.text()), LblPercD.caption())};
    } catch (const std::overflow_error&) {
        return std::nullopt;   // the line's own checks refuse it
    }
}

bool FrmVenda::rowDiscountAllowed(rt::Currency base, rt::Currency discount) const
{
    if (discount <= SaleLine::PercentOf(base, ProductDiscountLimit))
        return true;
    // A line loaded back keeps the rate it was allowed: an amount on a
    // smaller quantity would be a larger part of the line.
    const bool byLoadedLine = AcceptedLineDiscountIsAmount
                                  ? WithinRate(base, discount, AcceptedLineBase, AcceptedLineDiscount)
                                  : discount <= SaleLine::PercentOf(base, AcceptedLineDiscount);
    return byLoadedLine || (RowConsent && WithinRate(base, discount, RowConsent->first, RowConsent->second));
}

bool FrmVenda::rowDiscountStands(rt::Currency base, rt::Currency discount)
{
    if (rowDiscountAllowed(base, discount))
        return true;
    if (!discountConsented(ProductDiscountLimit))
        return false;
    RowConsent = DiscountConsent{base, discount};
    return true;
}

bool FrmVenda::lineDiscountsConsented()
{
    for (int i = 0; i < LstProduto.listCount(); ++i) {
        const SaleLine line(LstProduto.list(i));
        const std::string code = rt::Trim(line.code());
        const rt::Currency base = SaleLine::Number(line.unitPrice()) * SaleLine::Number(line.quantity());
        const rt::Currency discount =
            SaleLine::AdjustmentAmount(base, SaleLine::Number(line.discount()), line.discountKind());
        // The product's limit as it stands now.
        const rt::Value stored = core::LookupFieldByKey("Desconto", "Produto", "Codigo", code, rt::Value());
        const rt::Currency limit =
            stored.isNumeric() ? rt::Currency::fromDouble(stored.toDouble()) : rt::Currency{};
        if (discount <= SaleLine::PercentOf(base, limit))
            continue;
        if (const auto consent = LineConsents.find(code);
            consent != LineConsents.end()
            && WithinRate(base, discount, consent->second.first, consent->second.second))
            continue;
        if (!discountConsented(limit))
            return false;
        LineConsents[code] = DiscountConsent{base, discount};
    }
    return true;
}

// Asks for the manager's consent to a discount above the product's limit.
bool FrmVenda::discountConsented(rt::Currency limit)
{
    const std::string question = "Atenção!!! O desconto permitido para este produto é de no máximo "
                                 + MoneyText(limit) + "%." + CR + CR
                                 + "Para efetuar um desconto maior que o permitido, é necessário a senha gerencial."
                                 + CR + "Deseja efetuar o desconto excedente?";
    if (core::ShowMessage(276, question) != 6)
        return false;
    const core::Consent consent = core::AskConsent(LineDiscountConsent);
    if (!consent.accepted)
        return false;
    if (consent.byManager())
        return true;
    core::ShowMessage(64, "Atenção!!! Não é permitido para este nível de usuário.");
    return false;
}

} // namespace sales
