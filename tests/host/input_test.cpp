/*
 * Feeds finger, mouse and key events to an InputCollector and checks the snapshots that next_frame
 * returns. Each call to next_frame closes a frame, so phases such as Began or Ended and the press
 * and release flags last for one call. The number and order of calls therefore matter, even where
 * a result is dropped.
 */
#include "host/input.h"

#include <gtest/gtest.h>

using host::InputCollector;
using host::TouchPhase;

TEST(Input, TouchPhasesFollowTheFingers) {
    InputCollector in;
    in.finger_down(0, {10, 10});
    auto f1 = in.next_frame();
    ASSERT_EQ(f1.touch_count(), 1);
    EXPECT_EQ(f1.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(f1.mouse_down); // the first finger is the primary pointer
    EXPECT_EQ(in.next_frame().touches[0].phase, TouchPhase::Stationary);
    in.finger_move(0, {20, 10});
    in.finger_down(1, {50, 50});
    auto f3 = in.next_frame();
    ASSERT_EQ(f3.touch_count(), 2);
    EXPECT_EQ(f3.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f3.touches[1].phase, TouchPhase::Began);
    EXPECT_FALSE(f3.mouse_down);
    EXPECT_TRUE(f3.mouse_held);
    EXPECT_EQ(f3.pointer.x, 20);
    in.finger_up(0, {21, 10});
    auto f4 = in.next_frame();
    // The lifted finger stays in the list for this one frame; in f5 it is gone and finger 1 has
    // moved up to index 0.
    EXPECT_EQ(f4.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(f4.mouse_up);
    auto f5 = in.next_frame();
    ASSERT_EQ(f5.touch_count(), 1);
    EXPECT_EQ(f5.touches[0].id, 1);
    EXPECT_FALSE(f5.mouse_held); // the second finger does not take over the pointer
}

TEST(Input, PressAndReleaseInOneFrameAreBothSeen) {
    InputCollector in;
    in.mouse_down({5, 5});
    in.mouse_up({5, 5});
    in.finger_down(3, {7, 7});
    in.finger_up(3, {7, 7});
    auto a = in.next_frame();
    EXPECT_TRUE(a.mouse_down);
    // The release waits a frame, otherwise press and release would fall into the same snapshot.
    EXPECT_FALSE(a.mouse_up);
    ASSERT_EQ(a.touch_count(), 1);
    EXPECT_EQ(a.touches[0].phase, TouchPhase::Began);
    auto b = in.next_frame();
    EXPECT_TRUE(b.mouse_up);
    ASSERT_EQ(b.touch_count(), 1);
    EXPECT_EQ(b.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.next_frame().touch_count(), 0);
}

TEST(Input, KeysAreReleasedForOneFrame) {
    InputCollector in;
    in.key_released("back");
    EXPECT_TRUE(in.next_frame().key_released("back"));
    EXPECT_FALSE(in.next_frame().key_released("back"));
}

TEST(Input, LosingFocusCancelsFingersAndReleasesThePointer) {
    InputCollector in;
    in.finger_down(0, {1, 1});
    // Uses up the Began frame, so the cancel below can show in the next snapshot.
    in.next_frame();
    in.release_all();
    auto s = in.next_frame();
    ASSERT_EQ(s.touch_count(), 1);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Cancelled);
    EXPECT_TRUE(s.mouse_up);
    EXPECT_EQ(in.next_frame().touch_count(), 0);
}
