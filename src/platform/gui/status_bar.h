#pragma once

#include <QMap>
#include <QStatusBar>

class QLabel;

namespace gui {

/// A row of named text fields along the bottom of a window.
class StatusBar : public QStatusBar {
public:
    static constexpr int kHeight = 18;
    /// The width of an item that takes all the room the others leave.
    static constexpr int kWholeWidth = QWIDGETSIZE_MAX;

    explicit StatusBar(QWidget* parent);

    /// In pixels. Wide items give way when the bar is too short for all.
    void AddItem(const QString& name, int width);
    /// Adds the item "Time", which keeps itself current.
    void DisplayTime();

    /// An unknown name is ignored, and reads as empty.
    void SetText(const QString& name, const QString& text);
    QString Text(const QString& name) const;

private:
    QMap<QString, QLabel*> items_;
};

} // namespace gui
