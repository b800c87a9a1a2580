#include "ui/controls/edit.h"

#include "ui/framework/colors.h"

bool Edit::IsReadable(bool check_enabled) const {
    return edit_.IsVisible() && (edit_.IsEnable() || !check_enabled);
}

Value Edit::GetValue(bool check_enabled) const {
    const Value value = edit_.Value();
    if (IsReadable(check_enabled) && !value.IsNil()) {
        return value;
    }
    return value.IsText() || value.IsDate() ? Value::Blank(value.Kind()) : 0;
}

QString Edit::GetText(bool check_enabled) const {
    return IsReadable(check_enabled) ? CurrentText() : QString();
}

Decimal Edit::ValueNEx() const {
    return VOGetValueE(edit_, 0).AsNumber();
}

Date Edit::ValueDEx() const {
    return VOGetValueE(edit_, Date()).AsDate();
}

QString Edit::CurrentTextEx() const {
    return edit_.IsEnable() ? CurrentText() : QString();
}

void Edit::FocusNSelect() {
    edit_.SetFocus();
    QMetaObject::invokeMethod(&edit_.Widget(), "selectAll");
}

void Edit::TabStop(bool tab_stop) {
    edit_.Widget().setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void Edit::BeReadOnly(bool read_only, const EditColors& read_only_colors, const EditColors& editable_colors,
                      bool switch_tab_stop) {
    if (!edit_.IsEnable()) {
        return;
    }
    const EditColors& colors = read_only ? read_only_colors : editable_colors;
    if (colors.text) {
        edit_.TextColor(Color(*colors.text));
    }
    if (colors.background) {
        edit_.Background(Color(*colors.background));
    }
    edit_.ReadOnly(read_only);
    if (switch_tab_stop) {
        TabStop(!edit_.ReadOnly());
    }
}
