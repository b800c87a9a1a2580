#include "designer/parameter_form.h"

#include <QFormLayout>
#include <QLineEdit>

#include "platform/system/clock.h"

namespace {

QString FirstText(Value::Type type) {
    switch (type) {
        case Value::Type::Date: return sys::Today().ToText();
        case Value::Type::Number: return "1";
        case Value::Type::Logic: return "F";
        default: return {};
    }
}

/// A text that is none of that type gives its empty value.
Value ValueOf(const QString& text, Value::Type type) {
    switch (type) {
        case Value::Type::Date: return Date::FromText(text);
        case Value::Type::Number: return Decimal::Parse(QStringView(text)).value_or(0);
        case Value::Type::Logic: return text.contains('T', Qt::CaseInsensitive);
        default: return text;
    }
}

} // namespace

ParameterForm::ParameterForm(QWidget* parent) : QWidget(parent), rows_(new QFormLayout(this)) {}

void ParameterForm::Fill(std::vector<report::Parameter>& parameters) {
    QList<QLineEdit*> in_use;
    for (report::Parameter& parameter : parameters) {
        in_use.append(&FieldFor(parameter));
        parameter.current = ValueOf(in_use.back()->text(), parameter.type);
    }
    for (QLineEdit* field : std::as_const(fields_))
        rows_->setRowVisible(field, in_use.contains(field));
}

QLineEdit& ParameterForm::FieldFor(const report::Parameter& parameter) {
    QLineEdit*& field = fields_[parameter.name];
    if (!field) {
        field = new QLineEdit(FirstText(parameter.type), this);
        field->setObjectName(parameter.name);
        if (parameter.type == Value::Type::Logic)
            field->setToolTip("T / F");
        rows_->addRow(parameter.name, field);
        connect(field, &QLineEdit::textEdited, this, &ParameterForm::Edited);
    }
    return *field;
}
