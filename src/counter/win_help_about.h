#pragma once

#include "ui/framework/dialog_window.h"

/// The about box. Its addresses are the settings "Website" and "Email" of the section "About".
class WinHelpAboutVQ : public DialogWindow {
public:
    explicit WinHelpAboutVQ(QWidget* owner);
};
