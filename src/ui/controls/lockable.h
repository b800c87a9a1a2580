#pragma once

#include "ui/framework/control.h"

/// Whether the event is a key, a click or the like by which the user would change a control. Tab is not.
bool IsChangingInput(const QEvent& event);

/// Gives a read-only state to a widget that has none. It then looks the same and takes the focus on a click,
/// but refuses all input and is no tab stop.
template <class Base>
class Lockable : public Base {
public:
    using Base::Base;

    bool TabStop() const { return this->focusPolicy() & Qt::TabFocus; }
    void TabStop(bool tab_stop) { this->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus); }
    /// Unlike ReadOnly, which brings back the tab stop only if there was one, this always does.
    void ReadOnlyTabStop(bool read_only) {
        this->ReadOnly(read_only);
        TabStop(!read_only);
    }

protected:
    void MakeReadOnly(bool read_only) override {
        if (!this->ReadOnly()) {
            had_tab_stop_ = TabStop();
        }
        Base::MakeReadOnly(read_only);
        TabStop(had_tab_stop_ && !read_only);
    }

    bool Refuses(const QEvent& event) const { return this->ReadOnly() && IsChangingInput(event); }
    bool event(QEvent* event) override { return Refuses(*event) || Base::event(event); }

private:
    bool had_tab_stop_ = true;
};
