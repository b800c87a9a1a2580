#pragma once

#include "ui/controls/lockable.h"
#include "ui/controls/two_captions.h"
#include "ui/framework/window.h"

/// What check boxes and radio buttons share. The value is a logic one. Each setting of it, by the user or by
/// the program, and even to the same state, is posted to the window's Event_CheckBox and Event_RadioButton.
template <class QtButton>
class Toggle : public Lockable<TwoCaptions<QtButton>> {
public:
    explicit Toggle(QWidget* parent) : Lockable<TwoCaptions<QtButton>>(parent) {
        // The window posts the notice of a click by itself.
        QObject::connect(this, &QtButton::clicked, this, [this] { NoteState(); });
    }

    /// False when hidden, and when disabled unless `check_enabled` is false.
    bool GetValue(bool check_enabled = true) const {
        return this->IsVisible() && (!check_enabled || this->IsEnable()) && State() == Qt::Checked;
    }

    using Control::TextValue;
    /// Exactly ".T." checks the button, and any other text clears it.
    void TextValue(const QString& text) {
        if (const bool checked = text == ".T."; checked != (State() == Qt::Checked)) {
            this->Value(checked);
            Modified = true;
        }
    }

    /// Whether the latest setting changed the state.
    bool ValChanged = false;
    /// Set when TextValue changes the state.
    bool Modified = false;

protected:
    virtual Qt::CheckState State() const { return this->isChecked() ? Qt::Checked : Qt::Unchecked; }
    /// Runs after each setting, before the window hears of it.
    virtual void ShowState() = 0;

    ::Value ReadValue() const override { return State() == Qt::Checked; }

    void checkStateSet() override {
        QtButton::checkStateSet();
        Announce();
    }

    void Announce() {
        NoteState();
        if (Window* owner = this->Owner()) {
            owner->PostToggled(*this);
        }
    }

private:
    void NoteState() {
        ValChanged = std::exchange(last_state_, State()) != State();
        ShowState();
    }

    Qt::CheckState last_state_ = Qt::Unchecked;
};
