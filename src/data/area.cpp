#include "data/area.h"

#include "data/records.h"
#include "foundation/error_handler.h"
#include "platform/runtime/text.h"
#include "platform/table/aliases.h"

table::WorkArea* Area::Found() const {
    if (area_)
        return area_;
    if (const quint64 edition = table::AreasEdition(); found_in_ != edition) {
        found_ = table::Find(alias_);
        found_in_ = edition;
    }
    return found_;
}

bool Area::IsOpen() const {
    return Found();
}

table::WorkArea& Area::operator*() const {
    table::WorkArea* area = Found();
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
