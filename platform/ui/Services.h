#pragma once
// Program-wide services the windows call directly.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Application.h"

namespace ui {

// Lets pending input, painting and deferred focus moves happen.
void DoEvents();
// Ends the program at once from any handler (see Application::end).
[[noreturn]] void End();
void Beep();

// Screen size in twips.
int screenWidth();
int screenHeight();
void setMousePointer(MousePointer p);
MousePointer mousePointer();
Form* activeForm();
Control* activeControl();

std::filesystem::path programFolder();
// Mount points of the mounted disk volumes, "/" first; pseudo file systems
// (proc, sysfs, tmpfs...) are left out.
std::vector<std::string> mountedVolumes();

// A folder chosen through the front end's folder dialog; "" when cancelled.
std::string chooseFolder(const std::string& title, const std::string& start = {});

}  // namespace ui
