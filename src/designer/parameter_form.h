#pragma once

#include <QWidget>

#include "platform/report/layout.h"

class QFormLayout;
class QLineEdit;

/// A field for each parameter of a layout, with the value to preview it with.
class ParameterForm : public QWidget {
    Q_OBJECT

public:
    explicit ParameterForm(QWidget* parent);

    /// Shows a field for each of these, keeping what was typed under its name, and gives each that value.
    void Fill(std::vector<report::Parameter>& parameters);

signals:
    void Edited();

private:
    QLineEdit& FieldFor(const report::Parameter& parameter);

    QFormLayout* rows_;
    QHash<QString, QLineEdit*> fields_;
};
