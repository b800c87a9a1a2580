#include "platform/report/fault.h"

namespace report {
namespace {

const QString kLineMark = ", line ";

} // namespace

Failure Fault::In(const QString& path) const {
    const QString place = line > 0 ? path + kLineMark + QString::number(line) : path;
    return {kind, place + ": " + text, damaged.isEmpty() ? path : damaged};
}

int LineOf(const Failure& failure) {
    const QString start = failure.path + kLineMark;
    return failure.text.startsWith(start) ? failure.text.mid(start.size()).section(':', 0, 0).toInt() : 0;
}

} // namespace report
