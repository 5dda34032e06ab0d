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
        // A box that refused what was typed there leaves nothing to finish:
        // Esc goes back, as the close box does.
        if (!dialog.leaveActiveControl()) {
            if (dialog.loaded())
                dialog.unload();
            return;
        }
        if (!payment.text().empty() && core::ShowMessage(36, question) == 6)
            finish();
        else
            dialog.unload();
    };
}

} // namespace sales
