// "Copy results" on a simulator window: Ctrl+C, and the item of that name in
// the window's context menu, put the text of the series on display on the
// clipboard.
#pragma once

#include <functional>
#include <string>

#include "vcl.h"

// The text is asked for at each copy; the action is enabled only while a
// series is on display, which the window tells it with setEnabled.
vcl::TAction* addCopyResults(vcl::TForm* form, std::function<std::string()> text);
