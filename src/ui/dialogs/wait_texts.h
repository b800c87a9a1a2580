#pragma once

#include "ui/controls/animated_texts.h"
#include "ui/framework/dialog_window.h"
#include "ui/framework/wait_boxes.h"

// The wait boxes with a blinking text. Show returns at once; they blink while the work handles events.

/// "Please wait".
class WinTunggu : public DialogWindow {
public:
    explicit WinTunggu(QWidget* owner);

    void Show() override;

    FixedTextBlinking& oDCInfo = Add<FixedTextBlinking>(
        {"Info",
         {5, 4, 253, 37},
         {"MOHON TUNGGU SEBENTAR, LAGI PROSES...", "PLEASE WAIT, IN PROCESS..."},
         {gui::Bold("Microsoft Sans Serif", 8), QColor(128, 255, 128), Qt::black, Qt::AlignCenter}});
};

/// A message over a count of seconds (detik). The caller writes both lines.
class WinShowDelay : public PlainDialog {
public:
    explicit WinShowDelay(QWidget* owner);

    FixedTextBlinking& oDCInfoText = Add<FixedTextBlinking>(
        {"InfoText",
         {5, 4, 376, 35},
         "...",
         {gui::Bold("Microsoft Sans Serif", 16), Qt::white, Qt::black, Qt::AlignCenter}});
    FixedText& oDCDetikText = Add<FixedText>(
        {"DetikText", {5, 39, 376, 17}, "...", {{}, Qt::lightGray, Qt::black, Qt::AlignCenter}});
};

/// An animation beside a text of the caller's. Its owner takes no input while it is open.
class WinRedo : public PlainDialog {
public:
    WinRedo(QWidget* owner, const QString& text);

    void Show() override;

    AnimationControl& oDCAnimation = Add<AnimationControl>({"Animation", {2, 2, 40, 34}, {}, {{}, Qt::cyan}});
    FixedTextBlinking& oDCInfo = Add<FixedTextBlinking>(
        {"Info", {45, 12, 75, 12}, {}, {{}, Qt::cyan, Qt::black, Qt::AlignLeft | Qt::AlignVCenter}});

protected:
    void PostShowDialog() override { setCursor(Qt::WaitCursor); }
};
