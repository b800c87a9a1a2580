#pragma once

#include "ui/framework/dialog_window.h"

class SingleLineEdit;

/// Ten characters that the keyboard lacks. Each click adds one to the end of the target's text.
class SLECharacter : public DialogWindow {
public:
    SLECharacter(QWidget* owner, SingleLineEdit& target);
};
