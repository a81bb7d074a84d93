#include "session/current.h"

#include <gtest/gtest.h>

namespace {

// A kind whose current object also goes by a name of its own, as the hub's does.
struct Provider {
    static inline Provider*& instance = app::Current<Provider>::slot;
};

class CurrentTest : public ::testing::Test {
protected:
    void TearDown() override { app::Current<Provider>::slot = nullptr; }
};

// The main scene is built anew while the objects of the old one are still being destroyed, so
// a provider that goes after its successor was made must not take the successor with it.
TEST_F(CurrentTest, AnOlderObjectGoingAwayLeavesTheNewerOneCurrent) {
    Provider old_one;
    Provider new_one;
    app::Current<Provider>::make_current(&old_one);
    app::Current<Provider>::make_current(&new_one);
    app::Current<Provider>::release(&old_one);
    EXPECT_EQ(app::Current<Provider>::get(), &new_one);
    app::Current<Provider>::release(&new_one);
    EXPECT_EQ(app::Current<Provider>::get(), nullptr);
}

TEST_F(CurrentTest, TheOwnNameReadsAndWritesTheSameSlot) {
    Provider p;
    app::Current<Provider>::make_current(&p);
    EXPECT_EQ(Provider::instance, &p);
    Provider::instance = nullptr; // as a test that leaves no provider behind does
    EXPECT_EQ(app::Current<Provider>::get(), nullptr);
}

} // namespace
