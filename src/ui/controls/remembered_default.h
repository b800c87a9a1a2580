#pragma once

#include <memory>
#include <optional>

#include "ui/framework/control.h"

class QKeyEvent;

// The value that the user has chosen for a control to start with, kept under the control's registry key.

inline constexpr int kLVMenu_SetDefaultValue = 8001;
inline constexpr int kLVMenu_ResetDefaultValue = 8002;
inline constexpr int kNoDefault = -1;

/// The context menu with those two commands.
std::unique_ptr<gui::Menu> DefaultValueMenu();
/// Ctrl+Shift+F8.
bool IsSetDefaultKey(const QKeyEvent& key);

int StoredDefault(const Control& control, int fallback = kNoDefault);
/// False, after an error box, when it could not be written.
bool StoreDefault(const Control& control, int value);
/// Tells the user how that went.
void ForgetDefault(const Control& control, const QString& kind);
/// A box titled with the kind of control ("ComboBox") that names the control above the text.
void TellAboutDefault(const Control& control, const QString& kind, const QString& text);
