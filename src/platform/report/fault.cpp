#include "platform/report/fault.h"

#include "platform/system/files.h"

namespace report {
namespace {

const QString kLineMark = ", line ";

} // namespace

Failure Fault::In(const QString& path) const {
    const QString place = line > 0 ? sys::Shown(path) + kLineMark + QString::number(line) : sys::Shown(path);
    return {kind, place + ": " + text, damaged.isEmpty() ? path : damaged};
}

int LineOf(const Failure& failure) {
    const QString start = sys::Shown(failure.path) + kLineMark;
    return failure.text.startsWith(start) ? failure.text.mid(start.size()).section(':', 0, 0).toInt() : 0;
}

} // namespace report
