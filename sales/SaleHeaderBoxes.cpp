/*
 * Looks up customers and sellers by code or by name and fills in the other box of the pair. The
 * Leave functions check a box as the focus goes, while the KeyPress functions act on Enter and
 * move the focus on, which sets off the checks on leaving. Both work on the recordset the caller
 * passes, so each lookup picks its index before seeking, and the found row stays current for
 * reading the other field. The calendar and customer windows answer through core globals.
 */
#include "sales/SaleHeaderBoxes.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "sales/HandedCode.h"
#include "sales/NumberEntry.h"

namespace sales {

namespace {

// The customer a register or lookup window hands back, when registered.
void TakeCustomerFrom(const char* window, bool focusSeller, ui::TextBox& code, ui::TextBox& name,
                      ui::Control& seller)
{
    // The order of the tests matters: the seller box gets the focus only after a record was handed
    // back, and only if the caller asked for it.
    if (TakeHandedRecord(window, core::SelectedCustomerCode, 6, "Clientes", code, name) && focusSeller)
        seller.setFocus();
}

} // namespace

std::string CustomerCode(const std::string& text)
{
    // Shorter codes are filled up to six digits, so 42 is sought as 000042.
    return rt::PadCode(rt::Value(text), 6);
}

std::string SellerCode(const std::string& text)
{
    return rt::PadCode(rt::Value(text), 3);
}

bool SeekCustomerCode(db::Recordset& customers, const std::string& code)
{
    // A seek runs on the current index, and the name lookups leave Cliente2 set on the same
    // recordset, so the code index is chosen anew each time.
    customers.setIndex("Cliente1");
    customers.seek("=", {code});
    return !customers.noMatch();
}

bool SeekSellerCode(db::Recordset& sellers, const std::string& code)
{
    sellers.setIndex("Vendedor1");
    sellers.seek("=", {code});
    return !sellers.noMatch();
}

void LeaveSellerCode(ui::TextBox& code, ui::TextBox& name, db::Recordset& sellers)
{
    code.setBackColor(ui::colors::WindowBackground);
    code.setForeColor(ui::colors::WindowText);
    if (code.text().empty())
        return;
    code.setText(SellerCode(code.text()));
    if (!SeekSellerCode(sellers, code.text())) {
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Este vendedor não está cadastrado.");
        // Emptied before the focus returns: an empty box passes the check above, so the clerk can
        // leave it again without a second refusal.
        code.setText("");
        code.setFocus();
        return;
    }
    name.setText(sellers.field("Nome").toText());
}

void LeaveSellerName(ui::TextBox& code, ui::TextBox& name, db::Recordset& sellers)
{
    core::PaintNormal(name);
    if (name.text().empty())
        return;
    sellers.setIndex("Vendedor2");
    sellers.seek("=", {name.text()});
    if (sellers.noMatch()) {
        core::ShowMessage(16, "Atenção!!! Não existe vendedor cadastrado com este nome.");
        name.setText("");
        name.setFocus();
        return;
    }
    code.setText(SellerCode(sellers.field("Codigo").toText()));
}

bool LeaveCustomerCode(ui::TextBox& code, ui::TextBox& name, db::Recordset& customers)
{
    core::PaintNormal(code);
    if (code.text().empty())
        return false;
    code.setText(CustomerCode(code.text()));
    // A read that fails is said in the database's words and the code stays,
    // the focus back in its box: never taken for a customer nobody has.
    bool found = false;
    // The return value tells whether the read ran, found whether it hit; only a read that ran may
    // lead to the refusal below.
    if (!core::ReportingFailures([&] { found = SeekCustomerCode(customers, code.text()); })) {
        code.setFocus();
        return false;
    }
    if (!found) {
        core::ShowMessage(16, "Atenção!!! Este cliente não está cadastrado");
        code.setText("");
        code.setFocus();
        return false;
    }
    name.setText(customers.field("Nome").toText());
    return true;
}

bool LeaveCustomerName(ui::TextBox& code, ui::TextBox& name, db::Recordset& customers)
{
    core::PaintNormal(name);
    if (name.text().empty())
        return false;
    bool found = false;
    if (!core::ReportingFailures([&] {
            customers.setIndex("Cliente2");
            customers.seek("=", {name.text()});
            found = !customers.noMatch();
        })) {
        name.setFocus();
        return false;
    }
    if (!found) {
        core::ShowMessage(16, "Atenção!!! Não existe cliente cadastrado com este nome.");
        name.setText("");
        name.setFocus();
        return false;
    }
    code.setText(CustomerCode(customers.field("Codigo").toText()));
    return true;
}

void DateBoxKeyPress(int& KeyAscii, ui::MaskEdBox& date, ui::Control& next)
{
    if (KeyAscii != ui::Key::Enter)
        return;
    KeyAscii = 0;
    // Only the wholly blank mask is replaced; a part-filled 12/__/____ stays as typed and the
    // focus still moves on.
    if (date.text() == "__/__/____")
        date.setText(TodayText());
    next.setFocus();
}

void PickCalendarDate(ui::MaskEdBox& date, ui::Control& next, const std::function<bool()>& accept)
{
    // Cleared first, or a date picked earlier would pass for this one when the calendar is closed
    // without a choice.
    core::SelectedCalendarDate.clear();
    core::OpenWindow("FrmCalen");
    if (!core::SelectedCalendarDate.empty()) {
        // The date goes into the box before accept() runs, since that rule gets no argument; after
        // a refusal it stays there unless the rule itself changes it.
        date.setText(core::SelectedCalendarDate);
        if (!accept || accept())
            next.setFocus();
    } else {
        date.setFocus();
    }
}

void CustomerCodeKeyPress(int& KeyAscii, ui::TextBox& code, ui::TextBox& name, db::Recordset& customers,
                          ui::Control& seller)
{
    if (KeyAscii != ui::Key::Enter) {
        // Backspace has to pass or a typed digit could not be erased.
        if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::Key::Back))
            KeyAscii = 0;
        return;
    }
    KeyAscii = 0;
    if (code.text().empty()) {
        name.setFocus();
        return;
    }
    code.setText(CustomerCode(code.text()));
    // A read that fails is said, the code kept for the same Enter.
    bool found = false;
    if (!core::ReportingFailures([&] { found = SeekCustomerCode(customers, code.text()); }))
        return;
    if (found) {
        name.setText(customers.field("Nome").toText());
        seller.setFocus();   // leaving the box runs the screen's checks
        return;
    }
    const bool wanted = core::ShowMessage(36, "Atenção!!! Este cliente não está cadastrado. Deseja cadastrar?") == 6;
    // The unknown code goes whatever the answer, before the register window can hand back a new
    // one.
    code.setText("");
    if (wanted)
        TakeCustomerFrom("FrmCliente", false, code, name, seller);
}

void CustomerNameKeyPress(int& KeyAscii, ui::TextBox& code, ui::TextBox& name, db::Recordset& customers,
                          ui::Control& seller)
{
    // A lone space would make the box count as filled, and Enter would then search for it instead
    // of opening the lookup.
    if (KeyAscii == ' ' && name.text().empty()) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii != ui::Key::Enter)
        return;
    KeyAscii = 0;
    if (name.text().empty()) {
        TakeCustomerFrom("PesquisaCliente", true, code, name, seller);
        return;
    }
    bool found = false;
    if (!core::ReportingFailures([&] {
            customers.setIndex("Cliente2");
            customers.seek("=", {name.text()});
            found = !customers.noMatch();
        }))
        return;
    if (found) {
        code.setText(CustomerCode(customers.field("Codigo").toText()));
        seller.setFocus();   // leaving the box runs the screen's checks
        return;
    }
    const bool wanted =
        core::ShowMessage(36, "Atenção!!! Não existe cliente cadastrado com este nome. Deseja cadastrar?") == 6;
    name.setText("");
    if (wanted)
        TakeCustomerFrom("FrmCliente", true, code, name, seller);
}

} // namespace sales
