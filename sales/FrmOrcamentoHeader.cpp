// The header of the quote screen: the date (any valid date, a two-digit year
// taking the current century), the customer by code, by name with completion
// or from the lookup, with the offer to register a missing one and the check
// of an incomplete record, and the seller, never offered for registration.
// The header is filled in order: no customer before a date, no seller
// before a customer.
#include <memory>

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/DateBox.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/NameCompletion.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/CustomerRecordCheck.h"
#include "sales/FrmOrcamento.h"
#include "sales/HandedCode.h"
#include "sales/NumberEntry.h"
#include "sales/SaleHeaderBoxes.h"

namespace sales {

namespace {

// The mask's text with nothing typed. It is compared whole, so one digit in the box, as in
// "1_/__/____", already counts as a date for the customer's focus rule below.
constexpr const char* EmptyDate = "__/__/____";

} // namespace

// Attaches the header's handlers. Code and name boxes work as pairs: through their Change
// handlers, emptying either box empties the other, which is why a refusal elsewhere clears just
// one of them.
void FrmOrcamento::wireHeader()
{
    TxtData.GotFocus = [this] { core::PaintFocused(TxtData); };
    // The window has already forwarded F2, so the calendar has been shown:
    // the box takes the date picked there.
    TxtData.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        // The picked date is shared, so it is used up here; left in place, a later F2 that picks
        // nothing would write the old date again.
        core::SelectedCalendarDate.clear();
    };
    TxtData.KeyPress = [this](int& KeyAscii) { DateBoxKeyPress(KeyAscii, TxtData, TxtCliente); };
    TxtData.LostFocus = [this] { TxtData_LostFocus(); };
    CmdData.Click = [this] { PickCalendarDate(TxtData, TxtCliente); };

    // No customer before a date.
    for (ui::TextBox* box : {&TxtCliente, &TxtDescCliente}) {
        // The handler copies the box pointer, because the loop variable is gone when the focus
        // arrives. A disabled date box is not given the focus.
        box->GotFocus = [this, box] {
            if (TxtData.text() != EmptyDate) {
                core::PaintFocused(*box);
                return;
            }
            if (TxtData.enabled())
                TxtData.setFocus();
        };
    }
    TxtCliente.Change = [this] {
        if (!TxtCliente.text().empty() && !ReadsAsNumber(TxtCliente.text()))
            TxtCliente.setText("");
        // Reads the box again instead of joining the test above: text just refused there has left
        // the box empty, and the customer's name must go with it.
        if (TxtCliente.text().empty())
            TxtDescCliente.setText("");
        // Every change of the code counts for a reopened quote; the text is not compared with the
        // stored one, so typing the same code again still marks it.
        if (OrcamSelecionado)
            OrcamAlterado = true;
    };
    TxtCliente.KeyPress = [this](int& KeyAscii) {
        CustomerCodeKeyPress(KeyAscii, TxtCliente, TxtDescCliente, Clientes, TxtVendedor);
    };
    TxtCliente.LostFocus = [this] { core::ReportingFailures([this] { TxtCliente_LostFocus(); }); };

    // The completion has to outlive this function; the Change handler's copy of the shared pointer
    // keeps it alive. It shares TypeAheadSuspended with the seller's completion.
    auto customers =
        std::make_shared<core::NameCompletion>(TxtDescCliente, TypeAheadSuspended, "Clientes", "Nome", 40,
                                                            core::NameCompletion::DeleteKeys::Stop);
    TxtDescCliente.Change = [this, customers] {
        // A name of blanks alone starts no completion, but it is not empty either, so the code
        // stays until the last character is gone.
        if (!rt::Trim(TxtDescCliente.text()).empty())
            customers->complete();
        if (TxtDescCliente.text().empty())
            TxtCliente.setText("");
    };
    TxtDescCliente.KeyPress = [this](int& KeyAscii) {
        CustomerNameKeyPress(KeyAscii, TxtCliente, TxtDescCliente, Clientes, TxtVendedor);
    };
    TxtDescCliente.LostFocus = [this] { core::ReportingFailures([this] { TxtDescCliente_LostFocus(); }); };
    CmdCliente.Click = [this] { CmdCliente_Click(); };

    // No seller before a customer.
    for (ui::TextBox* box : {&TxtVendedor, &TxtDescVendedor}) {
        box->GotFocus = [this, box] {
            // The test is on the customer's code, not the name. With the date missing too, the
            // customer box receives the focus and its own handler passes it on to the date.
            if (!TxtCliente.text().empty()) {
                core::PaintFocused(*box);
                return;
            }
            if (TxtCliente.enabled())
                TxtCliente.setFocus();
        };
    }
    TxtVendedor.Change = [this] {
        if (!TxtVendedor.text().empty() && !ReadsAsNumber(TxtVendedor.text()))
            TxtVendedor.setText("");
        if (TxtVendedor.text().empty())
            TxtDescVendedor.setText("");
        if (OrcamSelecionado)
            OrcamAlterado = true;
    };
    TxtVendedor.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        if (TxtVendedor.text().empty()) {
            TxtDescVendedor.setFocus();
            return;
        }
        // The code is written back in SellerCode's form before the search, so the box shows
        // exactly the key that was looked for.
        TxtVendedor.setText(SellerCode(TxtVendedor.text()));
        if (!seekSeller(TxtVendedor.text())) {
            core::Beep();
            core::ShowMessage(16, "Atenção!!! Este vendedor não está cadastrado.");
            TxtVendedor.setText("");
            return;
        }
        // The successful seek left Vendedor on the matching row; the name must be read before
        // anything else moves that record set.
        TxtDescVendedor.setText(Vendedor.field("Nome").toText());
        CmdIncluirProduto.setFocus();
    };
    TxtVendedor.LostFocus = [this] { TxtVendedor_LostFocus(); };

    auto sellers = std::make_shared<core::NameCompletion>(TxtDescVendedor, TypeAheadSuspended, "Vendedor", "Nome", 40,
                                                          core::NameCompletion::DeleteKeys::Stop);
    TxtDescVendedor.Change = [this, sellers] {
        if (!rt::Trim(TxtDescVendedor.text()).empty())
            sellers->complete();
        if (TxtDescVendedor.text().empty())
            TxtVendedor.setText("");
    };
    TxtDescVendedor.KeyPress = [this](int& KeyAscii) { TxtDescVendedor_KeyPress(KeyAscii); };
    TxtDescVendedor.LostFocus = [this] { TxtDescVendedor_LostFocus(); };
    CmdVendedor.Click = [this] { CmdVendedor_Click(); };
}

// --- Date ---------------------------------------------------------------------

void FrmOrcamento::TxtData_LostFocus()
{
    core::PaintNormal(TxtData);
    std::string text = TxtData.text();
    // An untouched date becomes today's, so leaving the box empty never blocks the customer boxes.
    if (text == EmptyDate) {
        TxtData.setText(TodayText());
        return;
    }
    // Completed by the shop's one date rule, or refused with what was typed
    // kept.
    if (!core::LeaveDateBox(TxtData, {core::DateSpan::ShopDays,
                                      "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"}))
        core::PaintFocused(TxtData);
}

// --- Customer -----------------------------------------------------------------

bool FrmOrcamento::seekCustomer(const std::string& code)
{
    return SeekCustomerCode(Clientes, code);
}

bool FrmOrcamento::CheckCustomerRecord()
{
    // The qualifier is required: this method hides the namespace function of the same name, and an
    // unqualified call would find only the member, which takes no arguments.
    return sales::CheckCustomerRecord(TxtCliente.text(), 20);
}

void FrmOrcamento::TxtCliente_LostFocus()
{
    if (!LeaveCustomerCode(TxtCliente, TxtDescCliente, Clientes))
        return;
    if (!CheckCustomerRecord()) {
        // Clearing the code also clears the name, so a customer whose record fails the check
        // leaves nothing behind in the pair.
        TxtCliente.setText("");
        TxtCliente.setFocus();
    }
}

void FrmOrcamento::TxtDescCliente_LostFocus()
{
    if (!LeaveCustomerName(TxtCliente, TxtDescCliente, Clientes))
        return;
    // The check reads the code box, so it can run only after the leave step has accepted the name.
    // A failure returns the focus to the code box, since both boxes are then empty.
    if (!CheckCustomerRecord()) {
        TxtCliente.setText("");
        TxtCliente.setFocus();
    }
}

void FrmOrcamento::CmdCliente_Click()
{
    // Three ways out: nothing picked leads to the name box; a code not found leaves both boxes as
    // they were and tries the seller, whose focus rule returns to the customer if there is no
    // code; a code found fills the pair.
    const std::string code = PickCode("PesquisaCliente", core::SelectedCustomerCode, 6);
    if (code.empty()) {
        TxtDescCliente.setFocus();
        return;
    }
    if (!seekCustomer(code)) {
        TxtVendedor.setFocus();
        return;
    }
    TxtCliente.setText(code);
    TxtDescCliente.setText(Clientes.field("Nome").toText());
    // Runs after the boxes are filled because it takes the code from TxtCliente, not from the
    // local variable.
    if (CheckCustomerRecord()) {
        TxtVendedor.setFocus();
    } else {
        TxtCliente.setText("");
        TxtCliente.setFocus();
    }
}

// --- Seller -------------------------------------------------------------------

bool FrmOrcamento::seekSeller(const std::string& code)
{
    return SeekSellerCode(Vendedor, code);
}

void FrmOrcamento::TxtVendedor_LostFocus()
{
    LeaveSellerCode(TxtVendedor, TxtDescVendedor, Vendedor);
}

void FrmOrcamento::TxtDescVendedor_KeyPress(int& KeyAscii)
{
    // A blank is swallowed only as the first character; blanks inside a name pass.
    if (KeyAscii == ' ' && TxtDescVendedor.text().empty()) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii != ui::Key::Enter)
        return;
    KeyAscii = 0;
    if (TxtDescVendedor.text().empty()) {
        takeSellerFromLookup();
        return;
    }
    // A seek compares with the current index, so the name index must be chosen first. It stays
    // current on Vendedor afterwards, and a later search by code cannot assume the code index.
    Vendedor.setIndex("Vendedor2");
    Vendedor.seek("=", {TxtDescVendedor.text()});
    if (Vendedor.noMatch()) {
        core::ShowMessage(16, "Atenção!!! Não existe vendedor cadastrado com este nome.");
        TxtDescVendedor.setText("");
        return;
    }
    TxtVendedor.setText(SellerCode(Vendedor.field("Codigo").toText()));
    CmdIncluirProduto.setFocus();
}

void FrmOrcamento::TxtDescVendedor_LostFocus()
{
    LeaveSellerName(TxtVendedor, TxtDescVendedor, Vendedor);
}

// The seller the lookup hands back, when registered.
bool FrmOrcamento::takeSellerFromLookup()
{
    // On failure the focus is left to the caller: the button moves it to the seller's code box,
    // while Enter in the empty name box ignores the result and stays there.
    if (!TakeHandedRecord("PesquisaVendedor", core::SelectedSellerCode, 3, "Vendedor", TxtVendedor, TxtDescVendedor))
        return false;
    CmdIncluirProduto.setFocus();
    return true;
}

void FrmOrcamento::CmdVendedor_Click()
{
    // The button does not pass through the seller boxes' focus rule, so the customer is demanded
    // here too, before the lookup opens.
    if (TxtCliente.text().empty()) {
        TxtCliente.setFocus();
        return;
    }
    if (!takeSellerFromLookup())
        TxtVendedor.setFocus();
}

} // namespace sales
