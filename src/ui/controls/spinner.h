#pragma once

#include <QPointer>
#include <QSpinBox>

#include "ui/controls/single_line_edit.h"

/// A pair of arrows. Each spin puts its position into the linked field.
class VerticalSpinner : public ControlOf<QSpinBox> {
public:
    explicit VerticalSpinner(QWidget* parent);

    void SLE(SingleLineEdit& field) { field_ = &field; }
    void MEvent_Spinner() override;
    void stepBy(int steps) override;

protected:
    ::Value ReadValue() const override { return value(); }
    void WriteValue(const ::Value& position) override { setValue(position.AsInt()); }

private:
    QPointer<SingleLineEdit> field_;
};
