#pragma once

#include <optional>

#include "ui/framework/control.h"

/// Told of the events of the controls that it has been added to, which do not own it.
class ControlListener {
public:
    virtual ~ControlListener() = default;
    virtual void ReEditChange(Control&) {}
    virtual void ReKillFocus(Control&) {}
    virtual void ReSelChange(Control&) {}
};

/// Codes of Color. One that is not given stays as it is.
struct EditColors {
    std::optional<int> text, background;
};

/// The mix-in with what single-line and multi-line edits share.
class Edit {
public:
    /// How a form reads a field: hidden, or disabled unless `check_enabled` is false, it gives the empty
    /// value of its type. One that has never had a value gives 0.
    ::Value GetValue(bool check_enabled = true) const;
    QString GetText(bool check_enabled = true) const;
    /// The text on screen.
    QString CurrentText() const { return edit_.TextValue(); }

    // Each of these three is empty while the control is disabled.
    Decimal ValueNEx() const;
    Date ValueDEx() const;
    QString CurrentTextEx() const;

    void FocusNSelect();
    void TabStop(bool tab_stop);
    /// With `switch_tab_stop`, only an editable control is a tab stop. Does nothing to a disabled one.
    void BeReadOnly(bool read_only, const EditColors& read_only_colors = {},
                    const EditColors& editable_colors = {}, bool switch_tab_stop = true);

protected:
    explicit Edit(Control& edit) : edit_(edit) {}
    ~Edit() = default;

private:
    bool IsReadable(bool check_enabled) const;

    Control& edit_;
};
