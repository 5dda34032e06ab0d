#include "sales/ClosingDialogKeys.h"

#include <utility>

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "platform/ui/Types.h"

namespace sales {

std::function<void(int&, int)> ClosingDialogKeyDown(ui::Form& dialog, const ui::TextBox& payment,
                                                    std::string question, std::function<void()> finish)
{
    return [&dialog, &payment, question = std::move(question), finish = std::move(finish)](int& KeyCode,
                                                                                            int Shift) {
        core::ForwardShortcutKey(KeyCode, Shift);
        if (KeyCode != ui::Key::Escape || !dialog.loaded())
            return;
        KeyCode = 0;
        if (!dialog.leaveActiveControl())
            return;
        if (!payment.text().empty() && core::ShowMessage(36, question) == 6)
            finish();
        else
            dialog.unload();
    };
}

} // namespace sales
