// The surcharge or discount of the whole sale, edited in a small box under
// the list, and the hand-off of a complete sale to the closing dialog and,
// once it is stored, to the sale documents.
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Consent.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/FrmVenda.h"
#include "sales/NumberEntry.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

constexpr const char* CR = "\r";
constexpr ui::Color SurchargeColour = 0x0000C0;   // dark blue
constexpr ui::Color DiscountColour = 0xC00000;    // dark red
const std::string SurchargeTag = "Acréscimo";
const std::string DiscountTag = "Desconto";

const core::ConsentCommand SaleDiscountConsent{"FrmVenda.DescontoNaVenda", core::ConsentPrompt::General};

} // namespace

void FrmVenda::wireClosing()
{
    // The adjustment counts on the lines as listed: a correction waiting in
    // the entry row is settled first.
    CmdAcrescimo.Click = [this] {
        if (settleRowCorrection())
            OpenAdjustment(SurchargeTag);
    };
    CmdDesconto.Click = [this] {
        if (settleRowCorrection())
            OpenAdjustment(DiscountTag);
    };

    TxtAjuste.GotFocus = [this] { core::PaintFocused(TxtAjuste); };
    TxtAjuste.Change = [this] { DropNonNumber(TxtAjuste); };
    TxtAjuste.KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == ui::Key::Enter && Shift == ui::Mod::Ctrl) {
            LblPercJ.setCaption(LblPercJ.caption() == "%" ? "$" : "%");
            ShowAdjustmentKind();
            swallowEnterPress_ = true;
        }
    };
    TxtAjuste.KeyPress = [this](int& KeyAscii) {
        if (swallowEnterPress_) {
            swallowEnterPress_ = false;
            if (KeyAscii == ui::Key::Enter || KeyAscii == 10) {
                KeyAscii = 0;
                return;
            }
        }
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            if (TxtAjuste.text().empty())
                TxtAjuste.setText("0,00");
            CmdFecharVenda.setFocus();
            return;
        }
        FilterNumberKey(TxtAjuste, KeyAscii);
    };
    TxtAjuste.LostFocus = [this] { TxtAjuste_LostFocus(); };

    CmdFecharVenda.Click = [this] { CmdFecharVenda_Click(); };
    CmdSelecionarOrcam.Click = [this] { CmdSelecionarOrcam_Click(); };
}

void FrmVenda::OpenAdjustment(const std::string& tag)
{
    const bool discount = tag == DiscountTag;
    TxtAjuste.setTag(tag);
    ShpAjuste.setBackColor(discount ? DiscountColour : SurchargeColour);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ShpAjuste, &LblAjuste, &TxtAjuste, &LblEm, &TxtBase})
        c->setVisible(true);
    LblPercJ.setCaption((discount ? gDescontoReal : gAcrescimoReal) ? "$" : "%");
    ShowAdjustmentKind();
    const rt::Currency value = discount ? gDesconto : gAcrescimo;
    TxtAjuste.setText(value > rt::Currency{} ? MoneyText(value) : "");
    TxtAjuste.setFocus();
}

// The caption of the box for its tag and kind, 25 characters wide, and the
// percent sign shown only for a percentage.
void FrmVenda::ShowAdjustmentKind()
{
    const std::string& tag = TxtAjuste.tag();
    const bool amount = LblPercJ.caption() == "$";
    const bool discount = tag == DiscountTag;
    if (amount)
        LblAjuste.setCaption(tag + " de.........." + (discount ? ".R$:" : "R$:"));
    else
        LblAjuste.setCaption(tag + " de............" + (discount ? ".:" : ":"));
    LblPercJ.setVisible(!amount);
}

void FrmVenda::CloseAdjustment()
{
    ShpAjuste.setBackColor(ui::colors::ButtonFace);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtAjuste, &LblAjuste, &LblEm, &TxtBase, &LblPercJ})
        c->setVisible(false);
    TxtAjuste.setText("");
}

void FrmVenda::TxtAjuste_LostFocus()
{
    if (!TxtAjuste.visible())
        return;
    core::PaintNormal(TxtAjuste);
    // An amount, not a percentage, keeps to the money rule's width; a sign
    // is refused below in the box's own words.
    if (LblPercJ.caption() == "$") {
        const core::MoneyReading r = core::ReadMoneyText(TxtAjuste.text(), core::AnyBalance);
        if (r.verdict == core::MoneyVerdict::Refused) {
            core::RefuseInBox(TxtAjuste, r.refusal);
            return;
        }
    }
    TxtAjuste.setText(MoneyTextOf(TxtAjuste.text()));
    if (TxtAjuste.text().empty()) {
        CloseAdjustment();
        return;
    }
    const std::string tag = TxtAjuste.tag();
    const bool discount = tag == DiscountTag;
    const rt::Currency value = SaleLine::Number(TxtAjuste.text());
    const rt::Currency current = discount ? gDesconto : gAcrescimo;
    const bool currentIsAmount = discount ? gDescontoReal : gAcrescimoReal;
    const bool isAmount = LblPercJ.caption() == "$";

    if (value < rt::Currency{}) {
        core::ShowMessage(64, "Você tem que digitar um valor de " + tag + " maior que zero.");
        TxtAjuste.setText("");
        TxtAjuste.setFocus();
        return;
    }
    if (value == current && isAmount == currentIsAmount) {
        CloseAdjustment();
        return;
    }
    if (discount) {
        const core::Consent consent = core::AskConsent(SaleDiscountConsent);
        if (!consent.accepted) {
            CloseAdjustment();
            return;
        }
        if (!consent.byManager()) {
            core::ShowMessage(64, "Atenção!!! Não é permitido para este nível de usuário efetuar desconto.");
            CloseAdjustment();
            return;
        }
    }
    const std::string lower = rt::LCase(tag);
    const std::string question =
        value.isZero() ? "Deseja retirar o " + lower + " desta venda?"
                       : "Deseja adicionar o " + lower + " de " + (isAmount ? "R$ " : "") + TxtAjuste.text()
                             + (isAmount ? "" : "%") + " na venda total?";
    if (core::ShowMessage(36, question) != 6) {
        TxtAjuste.setFocus();
        return;
    }
    if (discount) {
        gDesconto = value;
        gDescontoReal = isAmount;
    } else {
        gAcrescimo = value;
        gAcrescimoReal = isAmount;
    }
    CalcularTotais();
    CloseAdjustment();
}

void FrmVenda::CmdFecharVenda_Click()
{
    auto refuse = [this](int style, const std::string& text, ui::Control& focus) {
        core::ShowMessage(static_cast<std::int16_t>(style), text);
        focus.setFocus();
    };
    // The day the window filled itself is the day the sale is closed on; a
    // day a manager consented to stays.
    if (!ConsentedDate)
        SaleDay.followTheDay();
    if (TxtData.text() == "__/__/____")
        return refuse(64, "Por favor, selecione um data.", TxtData);
    // A day shown that no manager consented to for this sale (the day turned
    // since the sale began) goes through the date rule before the closing.
    if (const auto shown = rt::Date::parseBr(TxtData.text()); (!shown || *shown != SaleDate()) && !CheckSaleDate())
        return;
    if (TxtCliente.text().empty())
        return refuse(64, "Por favor, selecione um cliente.", TxtCliente);
    if (TxtVendedor.text().empty())
        return refuse(64, "Por favor, selecione um vendedor.", TxtVendedor);
    // A line called back and corrected is never closed at its old figures
    // without a word.
    if (!settleRowCorrection())
        return;
    if (LstProduto.listCount() == 0)
        return refuse(64, "Você não incluíu item algum.", TxtProduto);
    const rt::Currency total = SaleLine::Number(TxtTotal.text());
    if (total <= rt::Currency{})
        return refuse(64,
                      "Atenção!!! Esta venda não pode ser finalizada, pois o valor total não pode ser menor ou "
                      "igual a zero.",
                      TxtProduto);
    if (SaleCeiling > rt::Currency{} && total > SaleCeiling)
        return refuse(16,
                      std::string("Existe restrição de venda para este cliente.") + CR
                          + "O valor da venda deve ser no máximo de R$ " + MoneyText(SaleCeiling) + ".",
                      TxtProduto);

    // A line's discount above its product's limit reaches the closing only
    // with a manager's consent, however the line came to the list.
    bool consented = false;
    try {
        consented = lineDiscountsConsented();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);   // a limit unread is said, never taken for none
    }
    if (!consented) {
        TxtProduto.setFocus();
        return;
    }

    TxtProduto.setText("");
    core::OpenWindow("FrmFechaVenda");
    if (Retorno == "Cancelado") {
        TxtProduto.setFocus();
    } else if (Retorno == "Finalizado") {
        ui::DoEvents();
        core::SaleCodeToPrint = LblCodigo.caption();
        core::OpenWindow("FrmImpressos");
        // The sale is stored: a next number not read is said as such.
        core::ShowAfterStoredWrite([this] { StartNewSale(); });
    }
    Retorno.clear();
}

} // namespace sales
