/*
 * Keeps a code box and a name box showing the same row of Clientes by installing handlers on both.
 * Enter in a filled box, or leaving it, ends in confirmCode or confirmName, which query the table
 * and fill the other box, while Enter in an empty name box goes to lookup. The chosen code comes
 * back from the lookup window through the global core::SelectedCustomerCode.
 */
#include "customers/CustomerFields.h"

#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Types.h"

namespace customers {

namespace {

bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}

std::optional<std::string> CodeOfName(const std::string& name)
{
    const rt::Value v = core::AppDatabase.scalar("SELECT Codigo FROM Clientes WHERE Nome = ? LIMIT 1", {name});
    if (v.isNull())
        return std::nullopt;
    return rt::PadCode(v, 6);
}

void RestoreColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::WindowText);
    box.setBackColor(ui::colors::WindowBackground);
}

}  // namespace

std::optional<std::string> CustomerFields::NameOf(const std::string& code)
{
    db::Recordset row = core::AppDatabase.openQuery("SELECT Nome FROM Clientes WHERE Codigo = ?", {code});
    if (row.eof())
        return std::nullopt;
    const std::string name = row.field("Nome").toText();
    row.close();
    return name;
}

// The handlers capture this and the boxes are held by reference, so the object must stay at its
// address, and the boxes must exist, for as long as they can raise events.
CustomerFields::CustomerFields(ui::TextBox& code, ui::TextBox& name, CustomerFieldsSpec spec)
    : code_(code), name_(name), spec_(std::move(spec))
{
    code_.setMaxLength(6);
    name_.setMaxLength(40);
    code_.setHint("Digite aqui o código do cliente.");
    name_.setHint("Digite aqui o nome do cliente ou pressione <Enter> para consultar.");
    completion_ = std::make_unique<core::NameCompletion>(name_, SkipCompletion, "Clientes", "Nome", 40);
    // A deletion never brings a completion back here, however many follow.
    name_.KeyDown += [this](int& keyCode, int) {
        if (keyCode == ui::Key::Delete || keyCode == ui::Key::Back)
            SkipCompletion = 1;
    };

    for (ui::TextBox* box : {&code_, &name_}) {
        box->GotFocus = [this, box] {
            core::PaintFocused(*box);
            if (spec_.onEnter)
                spec_.onEnter();
        };
    }
    code_.LostFocus = [this] {
        RestoreColours(code_);
        if (!code_.text().empty())
            confirmCode(true);
    };
    name_.LostFocus = [this] {
        RestoreColours(name_);
        if (!name_.text().empty())
            confirmName(true);
    };

    code_.KeyPress = [this](int& key) {
        const bool empty = code_.text().empty();
        if (key == ui::Key::Space && empty) {
            key = 0;
        } else if (key == ui::Key::Enter && empty) {
            key = 0;
            name_.setFocus();
        } else if (key != ui::Key::Enter) {
            if (!IsDigit(key) && key != ui::Key::Back)
                key = 0;
        } else {
            key = 0;
            confirmCode(false);
        }
    };
    code_.Change = [this] {
        // KeyPress filters only typed keys, so text that arrives another way is checked here. The
        // second test reads the box again, so a rejected text clears the name as well.
        if (!code_.text().empty() && !rt::IsNumeric(code_.text()))
            code_.setText("");
        if (code_.text().empty())
            name_.setText("");
    };

    name_.KeyPress = [this](int& key) {
        const bool empty = name_.text().empty();
        if (key == ui::Key::Space && empty) {
            key = 0;
        } else if (key == ui::Key::Enter && empty) {
            key = 0;
            lookup();
        } else if (key == ui::Key::Enter) {
            key = 0;
            confirmName(false);
        }
    };
    name_.Change = [this] {
        completion_->complete();
        if (name_.text().empty())
            code_.setText("");
    };
}

// Pads first, because the query and the box both use the six-digit form: "42" is looked up as
// "000042". fromLeaving is true when the focus is already on its way elsewhere; focusNext is then
// skipped so that it does not override the user's own move.
void CustomerFields::confirmCode(bool fromLeaving)
{
    code_.setText(rt::PadCode(rt::Value(code_.text()), 6));
    const auto name = NameOf(code_.text());
    if (!name) {
        core::Beep();
        core::ShowMessage(16, spec_.codeNotRegistered);
        code_.setText("");
        code_.setFocus();
        return;
    }
    name_.setText(*name);
    if (!fromLeaving && spec_.focusNext)
        spec_.focusNext();
}

void CustomerFields::confirmName(bool fromLeaving)
{
    const auto code = CodeOfName(name_.text());
    if (!code) {
        core::Beep();
        core::ShowMessage(16, spec_.nameNotFound);
        name_.setText("");
        name_.setFocus();
        return;
    }
    code_.setText(*code);
    if (fromLeaving) {
        if (spec_.nameLeaveWritesSelected)
            core::SelectedCustomerCode = *code;
    } else if (spec_.focusNext) {
        spec_.focusNext();
    }
}

void CustomerFields::lookup()
{
    // Emptied first so that a code left by an earlier confirmation is not taken for a choice. If
    // it is still empty when the window returns, nothing was chosen and both boxes stay as they
    // are.
    core::SelectedCustomerCode.clear();
    core::OpenWindow("PesquisaCliente");
    if (core::SelectedCustomerCode.empty())
        return;
    // Copied because leaving the name box can write the global while the boxes are filled and the
    // focus moves.
    const std::string chosen = core::SelectedCustomerCode;
    if (const auto name = NameOf(chosen)) {
        code_.setText(chosen);
        name_.setText(*name);
        if (spec_.focusNext)
            spec_.focusNext();
    }
    core::SelectedCustomerCode.clear();
}

}  // namespace customers
