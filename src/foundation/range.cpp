#include "foundation/range.h"

#include "foundation/boxes.h"
#include "foundation/quit.h"

namespace {

const Value& Checked(const Value& limit, const QString& name) {
    if (!limit.IsDate() && !limit.IsNumber()) {
        BoxError(nullptr, "Value _Range:" + name + " must be DATE/NUMERIC !");
        VOQuit();
    }
    return limit;
}

} // namespace

Range::Range(const Value& min, const Value& max) {
    Min(min);
    Max(max);
}

void Range::Min(const Value& limit) {
    min_ = Checked(limit, "Min");
}

void Range::Max(const Value& limit) {
    max_ = Checked(limit, "Max");
}
