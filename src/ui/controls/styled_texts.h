#pragma once

#include "ui/controls/fixed_text.h"

/// A label whose look the user can choose from its context menu. Each choice is stored under its key.
class FixedTextSetFont : public FixedText {
public:
    enum MenuCommand { kSetBackground = 8009, kSetFont = 8010, kSetFontColor = 8011 };

    using FixedText::FixedText;

    /// Appends the items to the context menu, which it makes if there is none.
    void ContextMenuAdditionalInit(bool with_colors);
    void MenuEvent(int id) override;

    void UserSetFont();
    void UserSetFontColor();
    void UserSetBackground();
};

/// Offers the font, and starts with the stored one.
class FixedTextSetFont1 : public FixedTextSetFont {
public:
    explicit FixedTextSetFont1(QWidget* parent, int frame = QFrame::NoFrame)
        : FixedTextSetFont1(parent, frame, false) {}

    /// What is not stored stays as designed.
    virtual void SetFromRegistry();
    void PostCreate() override { SetFromRegistry(); }

    /// True once something stored has been applied.
    bool lSetFromRegistry = false;

protected:
    FixedTextSetFont1(QWidget* parent, int frame, bool with_colors);
};

/// The same for the font and both colours.
class FixedTextSetFont2 : public FixedTextSetFont1 {
public:
    explicit FixedTextSetFont2(QWidget* parent, int frame = QFrame::NoFrame)
        : FixedTextSetFont1(parent, frame, true) {}

    void SetFromRegistry() override;
};
