#pragma once
// Windows opened by name. The menus and shortcut keys open about a hundred
// windows of every subsystem; each window registers how it is opened from a
// static object in its own .cpp, so a menu entry works as soon as its window
// is linked in, and an entry whose window is not built yet tells the user so
// instead of pretending to work:
//
//   static const bool registered = core::RegisterWindow(
//       "FrmBanco", [] { ui::form<registries::FrmBanco>().show(ui::Modal); });
//
//   core::OpenWindow("FrmBanco");
//
// The registry is filled during static initialisation (before main) and is
// only read afterwards, on the user-interface thread.
#include <functional>
#include <string>
#include <vector>

namespace core {

using WindowOpener = std::function<void()>;

// The message shown for a window that is not in this version.
inline constexpr const char* WindowNotAvailableText = "Atenção!!! Esta função não está disponível nesta versão.";

// Registers (or replaces) how the named window is opened. Returns true, so that
// a static bool can hold the registration.
bool RegisterWindow(const std::string& name, WindowOpener open);
// Removes a registration; false when there was none.
bool UnregisterWindow(const std::string& name);
// The opener registered under the name, or an empty function.
WindowOpener RegisteredOpener(const std::string& name);

// The message shown for a window asked for while it is already open, under
// the windows shown over it.
inline constexpr const char* WindowAlreadyOpenText =
    "Atenção!!! Esta tela já está aberta. Feche as telas abertas sobre ela para voltar a ela.";

// Opens the named window as its registration says. A name that is not
// registered shows WindowNotAvailableText (style 64, titled MessageTitle),
// and a window already shown modally WindowAlreadyOpenText; neither opens
// anything, and the result tells which happened.
bool OpenWindow(const std::string& name);
// Whether a window of that name is open and shown modally.
bool IsWindowShownModally(const std::string& name);
bool IsWindowAvailable(const std::string& name);
// Every registered name, sorted.
std::vector<std::string> RegisteredWindows();

// Replaces a registration for as long as it lives and puts the previous one
// back (or none) when it goes; for stand-ins in tests and for callers that
// must intercept a window.
class WindowOverride {
public:
    WindowOverride(std::string name, WindowOpener open);
    ~WindowOverride();
    WindowOverride(const WindowOverride&) = delete;
    WindowOverride& operator=(const WindowOverride&) = delete;

private:
    std::string name_;
    WindowOpener previous_;
};

} // namespace core
