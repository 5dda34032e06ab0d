#pragma once
// The keys of the closing dialogs of the sale, the quote and the conditional
// sale: the shop's shortcut keys, and Esc, which stands for the mouse on
// Finalizar or Voltar.
#include <functional>
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

namespace sales {

// The dialog's KeyDown handler. Esc acts on what the box being typed in shows
// once left, as the mouse would: past its refusal, or with no payment form,
// the dialog closes (going back never keeps the clerk); otherwise `question`
// is asked, Yes runs `finish` and No closes the dialog.
std::function<void(int&, int)> ClosingDialogKeyDown(ui::Form& dialog, const ui::TextBox& payment,
                                                    std::string question, std::function<void()> finish);

} // namespace sales
