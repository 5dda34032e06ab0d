#pragma once
// The code a lookup list or a register window hands back to the screen that
// opened it by name.
#include <string>

namespace ui {
class TextBox;
}

namespace sales {

// Empties `handOver`, opens `window`, and takes the code left there, padded
// to `width` digits (a text that is no number as it stands); the variable is
// emptied again. "" when nothing came back.
std::string PickCode(const std::string& window, std::string& handOver, int width);

// The code `window` hands back in `handOver` (as PickCode), when `table` (a
// table of codes and names: Clientes, Vendedor) holds it: the code goes into
// `code` and its Nome into `name`. False, the boxes untouched, otherwise.
bool TakeHandedRecord(const std::string& window, std::string& handOver, int width, const std::string& table,
                      ui::TextBox& code, ui::TextBox& name);

} // namespace sales
