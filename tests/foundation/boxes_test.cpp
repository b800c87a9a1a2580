#include "foundation/boxes.h"

#include <gtest/gtest.h>
#include <QTimer>

#include "tests/foundation/support/boxes_while_held.h"
#include "tests/foundation/support/scripted_user.h"

namespace {

// What others wait for meets a box three ways: on the holder's own way the box gives its unit up and nothing
// comes; a window's code run inside a wait or a pump of events lets go of it, and the box comes, counted; the
// error report lets go of it and comes, uncounted.
TEST(Boxes, WithinAUnitABoxGivesItUpAndElsewhereLetsGoFirst) {
    ScriptedUser user;
    const struct {
        const char* name;
        std::function<void()> box;
        bool given_up, counted;
    } cases[] = {
        {"on the unit's way", [] { BoxError(nullptr, "No such record"); }, true, false},
        {"a question on the unit's way", [] { BoxAsk(nullptr, "Write protected", "Try again ?"); }, true,
         false},
        {"inside a wait",
         [&] {
             user.onWait = [] { BoxInfo(nullptr, "Timer", "From a window's code"); };
             Delay(10);
             user.onWait = {};
         },
         false, true},
        {"inside a pump of events",
         [] {
             QTimer::singleShot(0, [] { BoxInfo(nullptr, "Timer", "From a window's code"); });
             PumpEvents();
         },
         false, true},
        {"the error report",
         [] {
             ShowBox({Box::Error, nullptr, "Error", "A fault"}, /*error_report=*/true);
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool let_go = false;
        const int counted = BoxesWhileHeld();
        {
            const HeldForOthers held([&] { let_go = true; }, HeldThrough::OwnBoxes);
            try {
                c.box();
                EXPECT_FALSE(c.given_up);
            } catch (const UnitGivenUp& given) {
                EXPECT_TRUE(c.given_up);
                EXPECT_FALSE(given.text.isEmpty());
            }
            EXPECT_EQ(held.LetGo(), !c.given_up);
        }
        EXPECT_EQ(let_go, !c.given_up);
        EXPECT_EQ(user.TakeTexts().size(), c.given_up ? 0 : 1);
        EXPECT_EQ(BoxesWhileHeld() - counted, c.counted ? 1 : 0);
    }
    ExpectBoxesWhileHeld(2);
}

// What is held for a moment only, as a backup's freeze, is let go by every box; and no box raises while a
// unit already unwinds, which would end the process.
TEST(Boxes, OutsideAUnitOrWhileUnwindingABoxLetsGoAndComes) {
    ScriptedUser user;
    bool let_go = false;
    const HeldForOthers freeze([&] { let_go = true; });
    BoxInfo(nullptr, "Info", "Shown");
    EXPECT_TRUE(let_go && freeze.LetGo());

    struct Guard {
        ~Guard() { BoxWarning(nullptr, "Warning", "While unwinding"); }
    };
    const auto give_up = [] {
        const HeldForOthers unit([] {}, HeldThrough::OwnBoxes);
        const Guard guard;
        throw UnitGivenUp{"", "The first"};
    };
    EXPECT_THROW(give_up(), UnitGivenUp);
    EXPECT_EQ(user.TakeTexts(), QStringList({"Shown", "While unwinding"}));
    ExpectBoxesWhileHeld(2);
}

} // namespace
