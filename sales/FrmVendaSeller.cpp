// The sale date and the seller row of the sale screen. The date starts as
// today; another date needs a manager's consent. The seller is taken by
// code, by name with completion, or from the seller lookup.
#include <memory>

#include "core/Conversions.h"
#include "core/EntryBoxes.h"
#include "core/Consent.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/NameCompletion.h"
#include "core/WindowRegistry.h"
#include "core/WorkstationDate.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "sales/FrmVenda.h"
#include "sales/HandedCode.h"
#include "sales/NumberEntry.h"
#include "sales/SaleHeaderBoxes.h"

namespace sales {

namespace {

constexpr const char* CR = "\r";
// CheckSaleDate compares the whole box text with this, so it has to stay identical to what the
// empty date box shows, blanks and slashes included.
constexpr const char* EmptyDate = "__/__/____";

const core::ConsentCommand SaleDateConsent{"FrmVenda.DataDaVenda", core::ConsentPrompt::General};

} // namespace

void FrmVenda::wireSellerAndDate()
{
    TxtData.GotFocus = [this] { core::PaintFocused(TxtData); };
    // The picked day is consumed once: it is copied into the box and then cleared, so a later F2
    // that picks nothing finds the variable empty and returns. Moving to TxtCliente takes the
    // focus out of the box, and it is that LostFocus that runs CheckSaleDate on the new day.
    TxtData.KeyDown = [this](int& KeyCode, int) {
        // The window has already forwarded F2, so the calendar has been shown.
        if (KeyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        core::SelectedCalendarDate.clear();
        TxtCliente.setFocus();
    };
    TxtData.KeyPress = [this](int& KeyAscii) { DateBoxKeyPress(KeyAscii, TxtData, TxtCliente); };
    TxtData.LostFocus = [this] { TxtData_LostFocus(); };
    // A picked date goes through the same rule as a typed one: the focus
    // moves on from the button, so leaving the box would not check it.
    CmdData.Click = [this] { PickCalendarDate(TxtData, TxtCliente, [this] { return CheckSaleDate(); }); };

    // Header order: no seller before a customer.
    for (ui::TextBox* box : {&TxtVendedor, &TxtDescVendedor}) {
        // `box` is captured by value because the loop variable is gone by the time the focus
        // arrives. The jump back to the customer is made only while TxtCliente is enabled; with a
        // disabled, empty customer box the seller boxes can still be entered.
        box->GotFocus = [this, box] {
            if (TxtCliente.text().empty() && TxtCliente.enabled()) {
                TxtCliente.setFocus();
                return;
            }
            core::PaintFocused(*box);
        };
    }

    TxtVendedor.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        if (TxtVendedor.text().empty()) {
            TxtDescVendedor.setFocus();
            return;
        }
        // The typed code is rewritten by SellerCode before the search, so the box and the seek use
        // the same form of it.
        TxtVendedor.setText(SellerCode(TxtVendedor.text()));
        if (seekSeller(TxtVendedor.text())) {
            TxtDescVendedor.setText(Vendedor.field("Nome").toText());
            TxtProduto.setFocus();
            return;
        }
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Este vendedor não está cadastrado.");
        TxtVendedor.setText("");
    };
    // Text that does not read as a number empties the whole box, not just the last key. An empty
    // code takes the name with it, so the row does not keep a name without its code. While
    // OrcamSelecionado is set, a change here also sets OrcamAlterado.
    TxtVendedor.Change = [this] {
        if (!ReadsAsNumber(TxtVendedor.text()))
            TxtVendedor.setText("");
        if (TxtVendedor.text().empty())
            TxtDescVendedor.setText("");
        if (OrcamSelecionado)
            OrcamAlterado = true;
    };
    TxtVendedor.LostFocus = [this] { TxtVendedor_LostFocus(); };

    // The Change handler below holds a shared pointer to the completion, which keeps it alive
    // after this function returns.
    auto completion = std::make_shared<core::NameCompletion>(TxtDescVendedor, TypeAheadPaused, "Vendedor", "Nome", 40);
    // Delete and Back set the flag to 1 and other keys set it back to 0. The completion was given
    // this flag, so it can tell erasing from typing. The handler is added with += and leaves
    // handlers already on the event in place.
    TxtDescVendedor.KeyDown += [this](int& KeyCode, int) {
        TypeAheadPaused = (KeyCode == ui::Key::Delete || KeyCode == ui::Key::Back) ? 1 : 0;
    };
    TxtDescVendedor.Change = [this, completion] {
        if (!rt::Trim(TxtDescVendedor.text()).empty())
            completion->complete();
        if (TxtDescVendedor.text().empty())
            TxtVendedor.setText("");
    };
    TxtDescVendedor.KeyPress = [this](int& KeyAscii) {
        // A space as first character is swallowed, so a name cannot begin with a blank typed into
        // the empty box.
        if (KeyAscii == ' ' && TxtDescVendedor.text().empty()) {
            KeyAscii = 0;
            return;
        }
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        if (TxtDescVendedor.text().empty()) {
            lookUpSellerFromName();
            return;
        }
        // The seek compares against the index in use, so the name index is chosen right before it.
        // Vendedor stays on that index afterwards; a later search by code must not assume
        // otherwise.
        Vendedor.setIndex("Vendedor2");
        Vendedor.seek("=", {TxtDescVendedor.text()});
        if (!Vendedor.noMatch()) {
            TxtVendedor.setText(SellerCode(Vendedor.field("Codigo").toText()));
            TxtProduto.setFocus();
            return;
        }
        core::ShowMessage(16, "Atenção!!! Não existe vendedor cadastrado com este nome.");
        TxtDescVendedor.setText("");
    };
    TxtDescVendedor.LostFocus = [this] { TxtDescVendedor_LostFocus(); };
    CmdVendedor.Click = [this] { CmdVendedor_Click(); };
}

void FrmVenda::TxtData_LostFocus()
{
    TxtData.setBackColor(ui::colors::WindowBackground);
    TxtData.setForeColor(ui::colors::WindowText);
    CheckSaleDate();
}

// True means the box is empty, shows today, or shows a day with consent. False means the date was
// refused, the box was emptied and the focus was put back on it; PickCalendarDate is handed this
// result.
bool FrmVenda::CheckSaleDate()
{
    const std::string text = TxtData.text();
    if (text == EmptyDate)
        return true;

    const rt::Date today = rt::today();
    // The four refusals end here: an invalid date, a declined question, a consent not given and a
    // level too low. Each also drops the earlier consent.
    auto refuse = [this] {
        ConsentedDate.reset();
        TxtData.setText("");
        TxtData.setFocus();
        return false;
    };
    // A two-digit year ("05/03/26__") is taken with its century; a date
    // without a year is not completed here: it is no date.
    std::optional<rt::Date> date;
    if (rt::Right(text, 2) == "__")
        date = core::ParseTypedDate(rt::Left(text, 8), today.year());
    else
        date = core::ParseTypedDate(text, today.year());
    if (!date || !core::IsShopDate(*date)) {
        core::Beep();
        core::ShowMessage(16, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
        return refuse();
    }
    // The box is rewritten with a four-digit year before anything is compared or asked, so a date
    // typed as 05/03/26 is later read by SaleDate in its full form.
    TxtData.setText(rt::Format(rt::Value(*date), "dd/mm/yyyy"));
    // The day consented to holds while the box shows it: a visit asks nothing again.
    if (*date == today || (ConsentedDate && *date == *ConsentedDate))
        return true;

    // The consent is for the day shown now; an earlier one no longer counts.
    ConsentedDate.reset();
    const std::string question = std::string("Atenção!!! Não é permitido uma data de processamento diferente de hoje.")
                                 + CR + CR
                                 + "Para informar esta data de processamento, é necessário a senha gerencial." + CR
                                 + "Deseja informar a senha?";
    // Only the answer 6 goes on to the password; any other answer refuses the date.
    if (core::ShowMessage(276, question) != 6)
        return refuse();
    const core::Consent consent = core::AskConsent(SaleDateConsent);
    if (!consent.accepted)
        return refuse();
    // An accepted consent is not enough by itself: the level that came with it must also pass
    // MayConfirmDate.
    if (!core::MayConfirmDate(std::to_string(consent.level))) {
        core::ShowMessage(64, "Atenção!!! Nível de usuário insuficiente.");
        return refuse();
    }
    ConsentedDate = *date;
    return true;
}

// Reads the box afresh and trusts it only for today or the consented day. If today is the 10th and
// the 5th was consented to, a box showing the 5th gives the 5th, but one changed to the 6th and
// not yet checked gives today. Text that is no date gives today as well.
rt::Date FrmVenda::SaleDate() const
{
    const rt::Date today = rt::today();
    const auto shown = rt::Date::parseBr(TxtData.text());
    if (shown && (*shown == today || (ConsentedDate && *shown == *ConsentedDate)))
        return *shown;
    return today;
}

bool FrmVenda::seekSeller(const std::string& code)
{
    return SeekSellerCode(Vendedor, code);
}

void FrmVenda::TxtVendedor_LostFocus()
{
    LeaveSellerCode(TxtVendedor, TxtDescVendedor, Vendedor);
}

void FrmVenda::TxtDescVendedor_LostFocus()
{
    LeaveSellerName(TxtVendedor, TxtDescVendedor, Vendedor);
}

// When nothing is taken from the lookup, both boxes and the focus stay as they are.
void FrmVenda::lookUpSellerFromName()
{
    if (TakeHandedRecord("PesquisaVendedor", core::SelectedSellerCode, 3, "Vendedor", TxtVendedor, TxtDescVendedor))
        TxtProduto.setFocus();
}

// The button does not pass through the boxes' GotFocus rule, so the customer is checked here
// again. Without a picked seller the focus goes to the code box instead of staying on the button.
void FrmVenda::CmdVendedor_Click()
{
    if (TxtCliente.text().empty()) {
        TxtCliente.setFocus();
        return;
    }
    if (TakeHandedRecord("PesquisaVendedor", core::SelectedSellerCode, 3, "Vendedor", TxtVendedor, TxtDescVendedor))
        TxtProduto.setFocus();
    else
        TxtVendedor.setFocus();
}

} // namespace sales
