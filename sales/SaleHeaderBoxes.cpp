#include "sales/SaleHeaderBoxes.h"

#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/TextBox.h"

namespace sales {

std::string CustomerCode(const std::string& text)
{
    return rt::PadCode(rt::Value(text), 6);
}

std::string SellerCode(const std::string& text)
{
    return rt::PadCode(rt::Value(text), 3);
}

bool SeekCustomerCode(db::Recordset& customers, const std::string& code)
{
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
    if (!SeekCustomerCode(customers, code.text())) {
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
    customers.setIndex("Cliente2");
    customers.seek("=", {name.text()});
    if (customers.noMatch()) {
        core::ShowMessage(16, "Atenção!!! Não existe cliente cadastrado com este nome.");
        name.setText("");
        name.setFocus();
        return false;
    }
    code.setText(CustomerCode(customers.field("Codigo").toText()));
    return true;
}

} // namespace sales
