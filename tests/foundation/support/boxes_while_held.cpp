#include "tests/foundation/support/boxes_while_held.h"

#include <gtest/gtest.h>

#include "foundation/boxes.h"

namespace {

int expected = 0;

class BoxesWhileHeldCheck : public testing::EmptyTestEventListener {
public:
    BoxesWhileHeldCheck() : before_(BoxesWhileHeld()) {}

    void OnTestStart(const testing::TestInfo&) override {
        before_ = BoxesWhileHeld();
        expected = 0;
    }
    void OnTestEnd(const testing::TestInfo&) override {
        // A failure here still counts against the test that just ended.
        EXPECT_EQ(BoxesWhileHeld() - before_, expected) << "boxes came while the books or a freeze were held";
        before_ = BoxesWhileHeld();
        expected = 0;
    }

private:
    int before_;
};

} // namespace

void CheckBoxesWhileHeld() {
    static const bool added = [] {
        testing::UnitTest::GetInstance()->listeners().Append(new BoxesWhileHeldCheck);
        return true;
    }();
    (void)added;
}

void ExpectBoxesWhileHeld(int count) {
    expected += count;
}
