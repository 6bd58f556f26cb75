#pragma once

#include <functional>

namespace game {

// How a dialog ended, told to whoever opened it: an alert's cancel, ok or close button; a shop or a toast
// that closed (Close).
enum class DialogResult { Cancel, Ok, Close };

// Given by the opener of a dialog; called once, when the dialog ends.
using DialogCallback = std::function<void(DialogResult)>;

}  // namespace game
