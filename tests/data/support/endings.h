#pragma once

#include <gmock/gmock.h>

#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/printers.h"

MATCHER_P(Begins, text, "") {
    return arg.startsWith(QString(text));
}

MATCHER_P(Holds, text, "") {
    return arg.contains(QString(text));
}

/// Runs what must end the program, and gives the text of the last box before that.
inline QString LastWords(ScriptedUser& user, const std::function<void()>& fatal) {
    EXPECT_THROW(fatal(), ProgramEnded);
    return user.LastText();
}
