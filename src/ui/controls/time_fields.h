#pragma once

#include <QTimer>

#include "ui/controls/single_line_edit.h"

/// A time of day as the text "hh:mm:ss". "+" and "-" step a minute, PageDown and PageUp an hour, and F12 is
/// now. Leaving it completes what was typed.
class SLETime24 : public SingleLineEdit {
public:
    explicit SLETime24(QWidget* parent) : SLETime24(parent, "99:99:99") {}

    /// As much of "hh:mm:ss" as the field holds.
    QString ValueGet(const QString& time) const { return time.left(Picture().size()); }
    /// What an assigned text becomes: "10:75:00" is "11:15:00".
    QString ValueValidate(const QString& time) const;

protected:
    SLETime24(QWidget* parent, const QString& picture);

    void WriteValue(const ::Value& value) override;
    bool DispatchString(const QKeyEvent& key) override;
    void FocusChange(bool got_focus) override;
};

/// The same for "hh:mm".
class SLETime1 : public SLETime24 {
public:
    explicit SLETime1(QWidget* parent) : SLETime24(parent, "99:99") {}
};

/// A running clock: read-only, and no tab stop.
class SLETime24Running : public SingleLineEdit {
public:
    explicit SLETime24Running(QWidget* parent);

    void TimerSet();
    void TimerKill() { timer_.stop(); }
    void Destroy() override;

private:
    QTimer timer_{this};
};
