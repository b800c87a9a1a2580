#pragma once

#include <QChar>
#include <optional>

#include "ui/controls/entry_rules/steps.h"

class QKeyEvent;

/// Whether Qt's own edits might type something for the key, as they do even while Alt is held.
bool CarriesText(const QKeyEvent& key);
/// The printable character that the key types; null for any other key, and while Ctrl or Alt is held.
QChar TypedCharacter(const QKeyEvent& key);
/// The same, but "." for every key that starts the decimals: the decimal separator in force, and the
/// keypad's decimal key on every keyboard layout.
QChar NumberCharacter(const QKeyEvent& key);
/// Nothing for a key that is not a step key.
std::optional<Step> StepOf(const QKeyEvent& key);
