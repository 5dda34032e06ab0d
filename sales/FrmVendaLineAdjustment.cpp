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
    struct Box {
        ui::TextBox& box;
        ui::Label& kind;
        ui::TextBox& before;   // must hold a value before this box is entered
        ui::TextBox& next;     // where Enter moves on
    };
    const Box boxes[] = {
        {TxtAcrescimo, LblPercA, TxtQuantidade, TxtDesconto},
        {TxtDesconto, LblPercD, TxtAcrescimo, TxtValorTotal},
    };
    for (const Box& b : boxes) {
        ui::TextBox* box = &b.box;
        ui::Label* kind = &b.kind;
        ui::TextBox* before = &b.before;
        ui::TextBox* next = &b.next;
        box->GotFocus = [box, before] {
            if (before->text().empty()) {
                before->setFocus();
                return;
            }
            core::PaintFocused(*box);
        };
        box->KeyDown = [this, kind](int& KeyCode, int Shift) {
            if (KeyCode == ui::Key::Enter && Shift == ui::Mod::Ctrl) {
                kind->setCaption(kind->caption() == "%" ? "$" : "%");
                swallowEnterPress_ = true;
            }
        };
        box->KeyPress = [this, box, next](int& KeyAscii) {
            if (swallowEnterPress_) {
                swallowEnterPress_ = false;
                if (KeyAscii == ui::Key::Enter || KeyAscii == 10) {
                    KeyAscii = 0;
                    return;
                }
            }
            if (KeyAscii == ui::Key::Enter) {
                KeyAscii = 0;
                if (box->text().empty())
                    box->setText("0,00");
                next->setFocus();
                return;
            }
            FilterNumberKey(*box, KeyAscii);
        };
        box->Change = [box] { DropNonNumber(*box); };
        box->LostFocus = [this, box] {
            core::PaintNormal(*box);
            box->setText(MoneyTextOf(box->text()));
            if (!box->text().empty())
                CalculateLineTotal();
        };
    }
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
