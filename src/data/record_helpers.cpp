#include "data/record_helpers.h"

#include "data/db_server.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "platform/runtime/text.h"

QString VOFieldPadL(const Area& area, const QString& field, QChar fill) {
    const Value value = VOFieldGet(area, field);
    return PadL(value.IsNumber() ? value.AsNumber().ToString() : value.ToText(), VOFieldLen(area, field),
                fill);
}

bool VODeleteMark(const Area& area) {
    return DBDeleteMark(area);
}

bool VOFieldGetPutEx(const Area& area, const Area& source, const table::Structure& fields) {
    return VOFieldGetPutEx2(area, source, fields);
}

bool VOSeek2(const Area& area, const Value& key, bool soft, bool restore_position, bool last) {
    return VOSeekEx(area, key, soft, restore_position, last);
}

std::optional<int> DBServer::VOOrderKeyCount(const QString& tag) {
    last_error_ = {};
    if (IsOpen())
        return ::VOOrderKeyCount(*this, tag);
    last_error_ = Failure{Failure::Missing, "Table not open : " + FileName()};
    BoxError(nullptr, "[OrderKeyCount] " + last_error_.Error().text + " !" + CallStack());
    return {};
}

RecordTable::RecordTable(Area area, bool seek_failed) : area_(std::move(area)) {
    if (seek_failed)
        SeekFailed();
    else
        LoadRecord();
}

void RecordTable::LoadRecord() {
    record_ = area_->Record();
    bof_ = area_->Bof();
    eof_ = area_->Eof();
}

void RecordTable::SeekFailed() {
    VOSeekFailed(area_);
    LoadRecord();
}

void RecordTable::ValidateRecord() const {
    if (record_ <= 0 || area_->Record() == record_)
        return;
    // Not VOGoto: the end of the file is a position to return to like any other.
    if (const Status moved = area_->GoTo(record_); !moved)
        RaiseError(moved.Error(), "ValidateRecord", &*area_);
}

DBRecCopy::DBRecCopy(Area source, Area target, const QStringList& excluded,
                     const std::vector<FieldPair>& extra, bool automatic)
    : source_(std::move(source)), target_(std::move(target)) {
    if (automatic) {
        for (const table::Field& field : target_->Fields()) {
            if (!excluded.contains(field.name) && source_.Has(field.name))
                pairs_.push_back({field.name, field.name});
        }
    }
    pairs_.insert(pairs_.end(), extra.begin(), extra.end());
}

void DBRecCopy::DoCopy() const {
    VOFieldGetPutEx2(target_, source_, pairs_);
}
