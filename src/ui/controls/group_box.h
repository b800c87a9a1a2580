#pragma once

#include <QGroupBox>

#include "ui/framework/control.h"

/// Only a frame: add it before the controls that it surrounds.
using GroupBox = ControlOf<QGroupBox>;

/// A rectangle of its background colour in a black frame. It shows no caption.
class GBFilled : public GroupBox {
public:
    using GroupBox::GroupBox;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override { DrawGroupBox(); }

private:
    void DrawGroupBox();
};
