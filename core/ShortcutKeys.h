#pragma once
// The function keys that open the desk windows from almost anywhere in the
// program. The windows forward their unmodified key-downs here; the key table
// says which window each key opens, by its registered name, so a key whose
// window is not in this version tells the user so.
#include <string>
#include <vector>

namespace core {

struct ShortcutKey {
    int keyCode;           // ui::Key::F1 ...
    const char* window;    // registered window name
    // The window may already be open under the window that forwarded the key
    // (the customer card opens windows of its own): then it is only brought
    // back into view, never opened a second time.
    bool reuseVisible;
};

// F1 shortcuts list, F2 calendar, F3 calculator, F4 price list, F5 stock list,
// F6 customer card, F7 conditional sales, F8 blocked customers, F9 About box,
// F12 printer set-up. F10, F11 and every other key open nothing.
const std::vector<ShortcutKey>& ShortcutKeys();
// The entry of a key code, or null.
const ShortcutKey* FindShortcutKey(int keyCode);

// Opens the window of the key whose code is given as decimal text ("112" is
// F1) and returns when it has closed; text that names no key of the table
// does nothing.
void HandleShortcutKey(const std::string& keyCode);
// Opens the window of one entry of the table (the shortcuts list uses it for
// the keys it answers itself).
void OpenShortcutWindow(const ShortcutKey& key);

// The forwarding every ordinary window does in its KeyDown: only a key with
// no Shift, Ctrl or Alt held goes to HandleShortcutKey.
void ForwardShortcutKey(int keyCode, int shift);

} // namespace core
