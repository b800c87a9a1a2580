#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "foundation/user_interface.h"
#include "platform/gui/busy_animation.h"
#include "ui/framework/plain_dialog.h"

// Show the box, do the work, then end the box or let it go out of scope.

using AnimationControl = ControlOf<gui::BusyAnimation>;

/// An animation alone, for while a list is gathered.
class WinSearching : public PlainDialog {
public:
    explicit WinSearching(QWidget* owner);

    AnimationControl& oDCAnimation1 = Add<AnimationControl>({"Animation1", {0, 0, 48, 45}});

protected:
    void PostShowDialog() override { setCursor(Qt::WaitCursor); }
};

class WinSavingData : public PlainDialog {
public:
    explicit WinSavingData(QWidget* owner);

    ControlOf<QLabel>& oDCSavingDataText =
        Add<ControlOf<QLabel>>({"SavingDataText",
                                {37, 9, 63, 13},
                                "Saving Data...",
                                {gui::Bold("MS Sans Serif", 8), Qt::black, Qt::white}});
};

/// Tells how the retries on a file are going.
class WinMessageShow : public PlainDialog, public ProgressNote {
public:
    explicit WinMessageShow(QWidget* owner);

    void SetText(const QString& text) override;

    ControlOf<QPlainTextEdit>& oDCMessage =
        Add<ControlOf<QPlainTextEdit>>({"Message", {5, 4, 178, 59}, {}, {{"MS Sans Serif", 8}}});
};

/// A message that holds the program until the user goes on or quits.
class WinShowBox : public PlainDialog {
    using Button = ControlOf<QPushButton>;

public:
    WinShowBox(QWidget* owner, const QString& message);

    void ButtonContinue() { EndDialog(); }
    void ButtonQuit();

    ControlOf<QLabel>& oDCMessage = Add<ControlOf<QLabel>>({"Message", {5, 2, 211, 79}});
    Button& oCCButtonContinue =
        Add<Button>({"ButtonContinue", {5, 83, 69, 17}, "Continue"}, &WinShowBox::ButtonContinue);
    /// Has no command, and leaves the box open.
    Button& oCCButtonDebug = Add<Button>({"ButtonDebug", {74, 83, 70, 17}, "Debug"});
    Button& oCCButtonQuit = Add<Button>({"ButtonQuit", {144, 83, 72, 17}, "Quit"}, &WinShowBox::ButtonQuit);
};
