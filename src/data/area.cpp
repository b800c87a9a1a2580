#include "data/area.h"

#include "data/records.h"
#include "foundation/error_handler.h"
#include "platform/runtime/text.h"
#include "platform/table/aliases.h"

bool Area::IsOpen() const {
    return area_ || table::Find(alias_);
}

table::WorkArea& Area::operator*() const {
    table::WorkArea* area = area_ ? area_ : table::Find(alias_);
    if (!area)
        RaiseError({Failure::Missing, "Alias does not exist: " + alias_}, "Select");
    return *area;
}

bool Area::Has(const QString& field) const {
    return (*this)->FieldPos(field) != 0;
}

Decimal Area::Number(const QString& field) const {
    return VOFieldGet(*this, field).AsNumber();
}

int Area::Int(const QString& field) const {
    return Number(field).ToInt();
}

QString Area::Text(const QString& field) const {
    return RTrim(VOFieldGet(*this, field).AsText());
}

Date Area::Day(const QString& field) const {
    return VOFieldGet(*this, field).AsDate();
}

bool Area::Logic(const QString& field) const {
    return VOFieldGet(*this, field).AsLogic();
}

QByteArray Area::Bytes(const QString& field) const {
    return VOFieldGetBytes(*this, field);
}
