#pragma once

#include "platform/runtime/picture.h"

/// Other separators for as long as it lives.
class ScopedSeparators {
public:
    explicit ScopedSeparators(Separators separators) { SetSeparators(separators); }
    ~ScopedSeparators() { SetSeparators(before_); }
    Q_DISABLE_COPY_MOVE(ScopedSeparators)

private:
    Separators before_ = CurrentSeparators();
};
