/*
 * Checks that reset_all_statics() puts the listed process-wide values back to what a new process
 * holds, and that the picture count fits the arrangement table. The reset test is driven by the
 * table from every_value(): one pass confirms a value's starting state and changes it, then after
 * a reset a second pass looks for leftovers. The values are shared by the whole process, so the
 * test resets them before it begins.
 */
#include "session/app_statics.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace app;

// One process-wide value: how a run changes it, and whether it reads as in a new process.
struct Value {
    std::string name;
    std::function<void()> change;
    // Must turn false once `change` has run, otherwise the second pass could not tell a reset
    // value from one that was never touched.
    std::function<bool()> fresh;
};

// A static gets covered by having an entry here; one added to the app without an entry would pass
// unnoticed. Not every start value is zero: loadingCopyInstance starts at -1 and numOfImages at
// 30.
std::vector<Value> every_value() {
    using S = ScreensControlStatics;
    using C = CommunicationStatics;
    using D = DialogsControlStatics;
    using F = FixIphoneXCameraStatics;
    return {
        {"textureNum", [] { S::textureNum = 7; }, [] { return S::textureNum == 0; }},
        {"textureCat", [] { S::textureCat = 4; }, [] { return S::textureCat == 0; }},
        {"textureNumFromMyWorks", [] { S::textureNumFromMyWorks = 2; },
         [] { return S::textureNumFromMyWorks == 0; }},
        {"nextImage", [] { S::nextImage = true; }, [] { return !S::nextImage; }},
        {"fromMyWorks", [] { S::fromMyWorks = true; }, [] { return !S::fromMyWorks; }},
        {"fromProgressDialog", [] { S::fromProgressDialog = true; },
         [] { return !S::fromProgressDialog; }},
        {"continueProgress", [] { S::continueProgress = true; },
         [] { return !S::continueProgress; }},
        {"loadingCopyInstance", [] { S::loadingCopyInstance = 3; },
         [] { return S::loadingCopyInstance == -1; }},
        {"numOfImages", [] { C::numOfImages = 5; }, [] { return C::numOfImages == 30; }},
        {"smallScreen", [] { C::smallScreen = true; }, [] { return !C::smallScreen; }},
        {"verScrollPoz", [] { C::verScrollPoz = -12.5f; }, [] { return C::verScrollPoz == 0; }},
        {"dialogActive", [] { D::dialogActive = true; }, [] { return !D::dialogActive; }},
        {"pomerioKameru", [] { F::pomerioKameru = true; }, [] { return !F::pomerioKameru; }},
        {"width", [] { F::width = 1080; }, [] { return F::width == 0; }},
        {"height", [] { F::height = 1920; }, [] { return F::height == 0; }},
        {"procitao", [] { F::procitao = true; }, [] { return !F::procitao; }},
        {"najuziEkran", [] { F::najuziEkran = true; }, [] { return !F::najuziEkran; }},
    };
}

// A value that a reset leaves behind would carry one run's state into the next (the runner
// and the tests start many runs in one process).
TEST(AppStatics, ResetBringsEveryValueBackToANewProcess) {
    reset_all_statics();
    for (const Value& v : every_value()) {
        EXPECT_TRUE(v.fresh()) << v.name << " does not start as in a new process";
        v.change();
        EXPECT_FALSE(v.fresh()) << v.name << " was not changed by its case";
    }
    // By now the listed values are all changed at once, so a single call has to restore the whole
    // set.
    reset_all_statics();
    for (const Value& v : every_value()) {
        EXPECT_TRUE(v.fresh()) << v.name << " survived reset_all_statics";
    }
}

TEST(AppStatics, PictureCountAndArrangementAgree) {
    EXPECT_EQ(KonstanteZaMenjanje::brojSlika, 30);
    auto slots = KonstanteZaMenjanje::imagesArrangeArray;
    // Sorted, a permutation of 0 to 29 holds i at index i. If 5 were missing and 4 stood there
    // twice, index 5 would hold 4 and fail.
    std::sort(slots.begin(), slots.end());
    for (int i = 0; i < KonstanteZaMenjanje::brojSlika; ++i) {
        EXPECT_EQ(slots[static_cast<std::size_t>(i)], i) << "the arrangement is no permutation";
    }
}

} // namespace
