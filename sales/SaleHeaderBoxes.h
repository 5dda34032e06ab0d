#pragma once
// The seller and customer boxes the sale and quote screens share: a code box,
// the name box beside it and the table they are looked up in. Each screen
// keeps what it does after a record is found (focus moves, its own checks).
#include <functional>
#include <string>

namespace db {
class Recordset;
}
namespace ui {
class Control;
class MaskEdBox;
class TextBox;
}

namespace sales {

// Codes as stored: customers with six digits, sellers with three.
std::string CustomerCode(const std::string& text);
std::string SellerCode(const std::string& text);

// Positions `customers` (Clientes) / `sellers` (Vendedor) on `code`; true when found.
bool SeekCustomerCode(db::Recordset& customers, const std::string& code);
bool SeekSellerCode(db::Recordset& sellers, const std::string& code);

// Leaving the seller code box: the code is padded and its name shown; an
// unknown code is refused and the box takes the focus back.
void LeaveSellerCode(ui::TextBox& code, ui::TextBox& name, db::Recordset& sellers);
// Leaving the seller name box: the name must be stored, and its code is shown.
void LeaveSellerName(ui::TextBox& code, ui::TextBox& name, db::Recordset& sellers);

// Leaving the customer code box: the code is padded and its name shown;
// an unknown code is refused and the box takes the focus back. True only
// when a customer was found, so the screen goes on with its own checks.
bool LeaveCustomerCode(ui::TextBox& code, ui::TextBox& name, db::Recordset& customers);
// Leaving the customer name box: the name must be stored, and its code is
// shown. True only when a customer was found.
bool LeaveCustomerName(ui::TextBox& code, ui::TextBox& name, db::Recordset& customers);

// Enter in the date box: an empty date becomes today's, and `next` takes the focus.
void DateBoxKeyPress(int& KeyAscii, ui::MaskEdBox& date, ui::Control& next);
// The calendar button: a picked date goes into the box and `next` takes the
// focus; nothing picked leaves the focus in the box. `accept`, when given,
// is the screen's date rule on the picked date: when it refuses, the focus
// stays where the rule put it.
void PickCalendarDate(ui::MaskEdBox& date, ui::Control& next, const std::function<bool()>& accept = {});

// Keys in the customer code box: digits only; Enter takes the customer by
// code (focus to `seller`), or offers to register a missing one.
void CustomerCodeKeyPress(int& KeyAscii, ui::TextBox& code, ui::TextBox& name, db::Recordset& customers,
                          ui::Control& seller);
// Keys in the customer name box: Enter on an empty box opens the lookup; on
// a name, takes that customer (focus to `seller`) or offers to register one.
void CustomerNameKeyPress(int& KeyAscii, ui::TextBox& code, ui::TextBox& name, db::Recordset& customers,
                          ui::Control& seller);

} // namespace sales
