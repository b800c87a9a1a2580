#pragma once

#include "platform/runtime/value.h"

/// A lower and an upper limit, each a date or a number; any other value shows an error box and ends the
/// program. Nothing checks that they are of one type, or in order.
class Range {
public:
    Range(const Value& min, const Value& max);

    const Value& Min() const { return min_; }
    const Value& Max() const { return max_; }
    void Min(const Value& limit);
    void Max(const Value& limit);

private:
    Value min_, max_;
};
