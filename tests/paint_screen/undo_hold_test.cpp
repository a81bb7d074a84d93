// A press held on the undo button, driven alone with host times.

#include "paint_screen/undo_hold.h"

#include <gtest/gtest.h>

namespace {

// The limit itself is not yet due: pressed at 10, the hold is quiet at 11.5 and due at 11.52. It
// then stays due, even at 30, until asked() is called, which ends the question but not the press.
TEST(UndoHoldTest, ALongPressIsDueAfterASecondAndAHalfAndAsksOnce) {
    app::UndoHold hold;
    EXPECT_FALSE(hold.due(100)) << "nothing pressed";
    hold.press(10);
    struct Case {
        double now;
        bool due;
    };
    for (const Case c : {Case{10.5, false}, Case{11.5, false}, Case{11.52, true}, Case{30, true}}) {
        EXPECT_EQ(hold.due(c.now), c.due) << c.now;
    }
    hold.asked();
    EXPECT_FALSE(hold.due(40)) << "one question per press";
    EXPECT_TRUE(hold.held()) << "the finger is still down";
    hold.release();
    EXPECT_FALSE(hold.held());
    hold.press(50);
    hold.release();
    EXPECT_FALSE(hold.due(60)) << "a released press asks nothing";
}

} // namespace
