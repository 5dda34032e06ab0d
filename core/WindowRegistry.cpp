#include "core/WindowRegistry.h"

#include <map>

#include "core/Globals.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/RunningCommand.h"

namespace core {

namespace {

// Function-local, so that registrations made by static objects of any
// translation unit find it constructed.
std::map<std::string, WindowOpener>& registry()
{
    static std::map<std::string, WindowOpener> windows;
    return windows;
}

} // namespace

bool RegisterWindow(const std::string& name, WindowOpener open)
{
    registry()[name] = std::move(open);
    return true;
}

bool UnregisterWindow(const std::string& name)
{
    return registry().erase(name) > 0;
}

WindowOpener RegisteredOpener(const std::string& name)
{
    auto it = registry().find(name);
    return it == registry().end() ? WindowOpener() : it->second;
}

bool OpenWindow(const std::string& name)
{
    // A copy: the opener may run a modal window during which the registry
    // changes (a test stand-in going away, say).
    WindowOpener open = RegisteredOpener(name);
    if (!open) {
        ShowMessage(64, WindowNotAvailableText);
        return false;
    }
    // A window shown modally waits under the windows opened over it (the
    // customer card opened by F6 over the settlement, say); it cannot come
    // forward before they close, nor be opened a second time.
    if (IsWindowShownModally(name)) {
        ShowMessage(64, WindowAlreadyOpenText);
        return false;
    }
    open();
    return true;
}

bool IsWindowShownModally(const std::string& name)
{
    for (const ui::Form* form : ui::Application::instance().loadedForms())
        if (form->name() == name && form->visible() && form->shownModal())
            return true;
    return false;
}

bool IsWindowAvailable(const std::string& name)
{
    return registry().count(name) > 0;
}

std::vector<std::string> RegisteredWindows()
{
    std::vector<std::string> names;
    names.reserve(registry().size());
    for (const auto& entry : registry())
        names.push_back(entry.first);
    return names;
}

WindowOverride::WindowOverride(std::string name, WindowOpener open)
    : name_(std::move(name)), previous_(RegisteredOpener(name_))
{
    if (!open) {
        RegisterWindow(name_, {});
        return;
    }
    // What the replacement does outside any command of the program's is a
    // stand-in's: the test's own work, not the opening command's.
    RegisterWindow(name_, [open = std::move(open)] {
        const ui::RunningCommand::StandIn standIn;
        open();
    });
}

WindowOverride::~WindowOverride()
{
    if (previous_)
        RegisterWindow(name_, std::move(previous_));
    else
        UnregisterWindow(name_);
}

} // namespace core
