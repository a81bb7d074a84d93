/*
 * Drives a host::World by hand and checks what its components hear, when its routines resume and
 * when it may sleep. A test builds a scene, usually with a Recorder that writes into a Journal,
 * then calls frame() with chosen seconds and compares the journal with the expected order. Since
 * the seconds are chosen, the fixed steps of 0.02 s that fall in a frame can be counted in
 * advance. The WorldIdle tests turn to next_frame_due(), which tells a host how long it may wait
 * before the next frame.
 */
#include "host/camera.h"
#include "host/handle.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

using host::Node;
using host::World;
using host_test::Journal;
using host_test::Recorder;

namespace {

// Keeps the lines of one recorder and cuts off their tag: for tag "a", "a:frame" becomes "frame".
// The colon is part of the match, so a tag that merely begins with the same letters is left out,
// as are untagged lines such as "built".
Journal only(const Journal& j, const std::string& tag) {
    Journal out;
    for (auto& line : j) {
        if (line.rfind(tag + ":", 0) == 0) {
            out.push_back(line.substr(tag.size() + 1));
        }
    }
    return out;
}

} // namespace

TEST(World, NoticesArriveInLifecycleOrder) {
    // Declared before the world and so destroyed after it. The Recorder keeps a reference to the
    // journal and still writes to it when it is destroyed, so the journal must outlive the world.
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world([&](World&, Node& root) {
        rec = &root.add_child("a").add_component<Recorder>(j, "a");
        j.push_back("built");
    });
    // Created and shown come after the whole scene is built.
    EXPECT_EQ(j, (Journal{"built", "a:created", "a:shown"}));
    j.clear();
    world->frame(1.0f / 60);
    world->frame(1.0f / 60);
    // The first frame ends at 1/60 s, short of the first step at 0.02 s, so it has no "fixed". The
    // second ends at 2/60 s, about 0.033, and takes that one step before its frame notice.
    EXPECT_EQ(only(j, "a"), (Journal{"started", "frame", "fixed", "frame"}));
    j.clear();
    rec->node().set_active(false);
    world->frame(1.0f / 60); // no frame notice while hidden
    rec->node().set_active(true);
    world->pause_notice(true);
    rec->node().destroy();
    // Hiding and showing are reported inside set_active() itself, whereas destroy() has only
    // marked the node so far, so no "destroyed" is here yet.
    EXPECT_EQ(only(j, "a"), (Journal{"hidden", "shown", "paused"}));
    world->frame(1.0f / 60); // the destroy is applied at the end of this frame
    // The step at 0.04 s fell into the frame spent hidden and was not heard. This frame ends at
    // 4/60 s and brings the step at 0.06 s. A node that is still shown hears "hidden" before
    // "destroyed".
    EXPECT_EQ(only(j, "a"),
              (Journal{"hidden", "shown", "paused", "fixed", "frame", "hidden", "destroyed"}));
    EXPECT_EQ(world->find_any("a"), nullptr);
}

TEST(World, ShownAndHiddenFollowTheHierarchy) {
    Journal j;
    Node* parent = nullptr;
    Node* inner = nullptr;
    auto world = host_test::make_world([&](World&, Node& root) {
        parent = &root.add_child("parent");
        Node& child = parent->add_child("child");
        child.add_component<Recorder>(j, "child");
        inner = &child.add_child("inner");
        // Switched off before it gets its component, so the recorder never counts as shown: it
        // hears "created" and no "shown" or "hidden".
        inner->set_active(false);
        inner->add_component<Recorder>(j, "inner");
    });
    EXPECT_EQ(only(j, "inner"), (Journal{"created"}));
    j.clear();
    parent->set_active(false);
    EXPECT_EQ(j, (Journal{"child:hidden"})); // the inactive inner node hears nothing
    parent->set_active(true);
    inner->set_active(true);
    // The journal was not cleared in between, so "child:hidden" is still the first line. Showing
    // the parent reaches the child but not the inner node, whose own switch is still off; that one
    // is shown by its own set_active(true).
    EXPECT_EQ(j, (Journal{"child:hidden", "child:shown", "inner:shown"}));
    EXPECT_EQ(world->find("inner"), inner);
    parent->set_active(false);
    // The inner node's own switch is still on, yet find() passes over it because its grandparent
    // is off. find_any() also returns inactive nodes.
    EXPECT_EQ(world->find("inner"), nullptr);
    EXPECT_EQ(world->find_any("inner"), inner);
}

TEST(World, FrameRunsItsStepsInOrder) {
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) { rec = &root.add_child("a").add_component<Recorder>(j, "a"); });
    world->frame(1.0f / 60); // started
    world->frame(1.0f / 60); // fixed time catches up with 2/60 s: one step
    j.clear();
    // The lambda captures nothing on purpose of lifetime: a coroutine keeps its parameters in its
    // own frame, but captures stay in the lambda object. The wait and the tag are copied in; the
    // journal is a reference and must live as long as the routine.
    auto routine = [](Journal& journal, host::Wait wait, std::string tag) -> host::Routine {
        co_await wait;
        journal.push_back(tag);
    };
    rec->frame_action = [&](Recorder& r) {
        r.frame_action = nullptr;
        r.start_routine("f", routine(j, host::fixed_step(), "fixed-resumed"));
        r.start_routine("n", routine(j, host::next_frame(), "next-resumed"));
        r.start_routine("s", routine(j, host::seconds(0), "seconds-resumed"));
        // The only one of the four that resumes before the component goes: end-of-frame waits are
        // served before pending destroys are applied, so "end-resumed" stands ahead of "a:hidden".
        r.start_routine("e", routine(j, host::end_of_frame(), "end-resumed"));
        r.node().destroy();
    };
    // Time goes from about 0.033 to 0.053 s and passes 0.04, which gives exactly one step ahead of
    // the frame notice.
    world->frame(0.02f);
    // Routines started in a frame's handlers wait for that frame's end, but the next frame's
    // and the next step's waits only resume in a later frame.
    EXPECT_EQ(j, (Journal{"a:fixed", "a:frame", "end-resumed", "a:hidden", "a:destroyed"}));
    // The step, next-frame and seconds waits would all have come due by now. The size staying at 5
    // shows that destroying the component dropped them.
    world->frame(0.02f);
    EXPECT_EQ(j.size(), 5u) << "stopped with their component";
}

TEST(World, StepsComeBeforeFramesAndWaitsResumeInPlace) {
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) { rec = &root.add_child("a").add_component<Recorder>(j, "a"); });
    // Sends the "started" notice and leaves the clock at 0.01 s, before the first step, so that
    // the following frames of 0.02 s hold one step each.
    world->frame(0.01f);
    auto steps = [](Journal& journal) -> host::Routine {
        co_await host::fixed_step();
        journal.push_back("after-fixed");
        co_await host::next_frame();
        journal.push_back("after-next");
        co_await host::end_of_frame();
        journal.push_back("after-end");
        co_await host::seconds(0.05);
        journal.push_back("after-seconds");
    };
    rec->start_routine("steps", steps(j));
    j.clear();
    world->frame(0.02f); // time 0.03: one step
    // A wait for the next frame made in this frame resumes in the next one.
    EXPECT_EQ(j, (Journal{"a:fixed", "after-fixed", "a:frame"}));
    j.clear();
    world->frame(0.02f); // 0.05
    // Next-frame waits resume after the frame handlers, and the end-of-frame wait made there is
    // still served in the same frame. The seconds wait then begins at 0.05 s.
    EXPECT_EQ(j, (Journal{"a:fixed", "a:frame", "after-next", "after-end"}));
    j.clear();
    world->frame(0.02f); // 0.07
    world->frame(0.02f); // 0.09
    EXPECT_EQ(std::count(j.begin(), j.end(), "after-seconds"), 0);
    world->frame(0.02f); // 0.11, past 0.05 + 0.05
    EXPECT_EQ(j.back(), "after-seconds");
    EXPECT_FALSE(rec->routine_running("steps"));
}

TEST(World, SecondsFollowTheTimeScale) {
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) { rec = &root.add_child("a").add_component<Recorder>(j, "a"); });
    auto wait = [](Journal& journal) -> host::Routine {
        co_await host::seconds(0.1);
        journal.push_back("woke");
    };
    rec->start_routine("w", wait(j));
    // Set after the wait has begun, and it still counts: 0.1 s of scaled time takes 0.2 s of real
    // time. Each frame adds 0.0075 s, so the routine wakes in the 14th frame, at 0.105 s.
    world->time().time_scale = 0.5f;
    for (int i = 0; i < 10; ++i) {
        world->frame(0.015f);
    }
    EXPECT_EQ(std::count(j.begin(), j.end(), "woke"), 0); // 0.075 s scaled
    for (int i = 0; i < 5; ++i) {
        world->frame(0.015f);
    }
    EXPECT_EQ(std::count(j.begin(), j.end(), "woke"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:fixed"), 5); // 0.1125 s scaled / 0.02
}

TEST(World, RoutineThatStopsItsOwnNameEndsAtItsNextWait) {
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) { rec = &root.add_child("a").add_component<Recorder>(j, "a"); });
    auto self_stop = [](Recorder& r, Journal& journal) -> host::Routine {
        co_await host::next_frame();
        // Stops by name, so it reaches this routine and the other one started as "loop". The
        // caller is running at this moment and is not cut off; it ends at the co_await below.
        r.stop_routines("loop");
        journal.push_back("after-stop"); // runs: a routine stops only at a wait
        co_await host::next_frame();
        journal.push_back("never");
    };
    auto other = [](Journal& journal) -> host::Routine {
        // An endless loop is fine here because every turn waits. Without the co_await it would
        // never hand control back to the world.
        for (;;) {
            co_await host::next_frame();
            journal.push_back("other");
        }
    };
    rec->start_routine("loop", self_stop(*rec, j));
    rec->start_routine("loop", other(j)); // the same name: both stop together
    rec->start_routine("keep", other(j));
    for (int i = 0; i < 3; ++i) {
        world->frame(1.0f / 60);
    }
    EXPECT_EQ(std::count(j.begin(), j.end(), "after-stop"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "never"), 0);
    // The "loop" copy of "other" was stopped before its first resume; "keep" ran each frame.
    EXPECT_FALSE(rec->routine_running("loop"));
    EXPECT_TRUE(rec->routine_running("keep"));
    // All three come from "keep", one per frame. A fourth would mean that the copy named "loop"
    // had resumed before it was stopped.
    EXPECT_EQ(std::count(j.begin(), j.end(), "other"), 3);
}

TEST(World, HidingAComponentStopsItsRoutines) {
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) { rec = &root.add_child("a").add_component<Recorder>(j, "a"); });
    auto tick = [](Journal& journal) -> host::Routine {
        for (;;) {
            co_await host::next_frame();
            journal.push_back("tick");
        }
    };
    rec->start_routine("tick", tick(j));
    world->frame(1.0f / 60);
    rec->node().set_active(false);
    // Showing the node again does not bring the routine back: the single "tick" is from the frame
    // before it was hidden. A component that needs its routine again has to start it again.
    rec->node().set_active(true);
    world->frame(1.0f / 60);
    EXPECT_EQ(std::count(j.begin(), j.end(), "tick"), 1);
    EXPECT_FALSE(rec->routine_running("tick"));
    // An inactive component cannot start a routine.
    rec->node().set_active(false);
    rec->start_routine("tick", tick(j));
    EXPECT_FALSE(rec->routine_running("tick"));
}

TEST(World, AwaitedRoutineRunsToItsEndInsideTheCaller) {
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) { rec = &root.add_child("a").add_component<Recorder>(j, "a"); });
    auto inner = [](Journal& journal) -> host::Routine {
        journal.push_back("inner-1");
        co_await host::next_frame();
        journal.push_back("inner-2");
    };
    // This lambda does capture, namely `inner` by reference. That holds because both are locals of
    // the test and the routine has finished before they go out of scope.
    auto outer = [&](Journal& journal) -> host::Routine {
        journal.push_back("outer-1");
        co_await inner(journal);
        journal.push_back("outer-2");
    };
    rec->start_routine("outer", outer(j));
    // start_routine() runs the body at once up to its first wait, here through the awaited inner
    // routine, before any frame has passed.
    EXPECT_EQ(j.back(), "inner-1");
    world->frame(1.0f / 60);
    // One frame is enough for both: when the inner routine ends, the outer one carries on in the
    // same frame instead of waiting for another.
    EXPECT_EQ(j.back(), "outer-2");
    EXPECT_FALSE(rec->routine_running("outer"));
}

TEST(World, ScenesReplaceAndLoadInTheBackgroundKeepingKeptNodes) {
    Journal j;
    // Built directly, not with make_world(), because both scenes have to be registered and the
    // fixture registers one and starts it straight away.
    World world(host::Services{});
    world.register_scene("one", [&](World& w, Node& root) {
        root.add_child("first").add_component<Recorder>(j, "first");
        Node& kept = root.add_child("kept");
        kept.add_component<Recorder>(j, "kept");
        w.keep_across_loads(kept);
    });
    world.register_scene("two", [&](World&, Node& root) {
        root.add_child("second").add_component<Recorder>(j, "second");
    });
    ASSERT_TRUE(world.start("one"));
    world.frame(1.0f / 60);
    j.clear();
    auto load = world.load_scene("two", host::LoadMode::Background);
    world.frame(1.0f / 60);
    // A background load takes two frames here. After the first, the old scene is still in place
    // and can be found; after the second, the scenes have changed over and `done` is set.
    EXPECT_FALSE(load->done);
    EXPECT_NE(world.find("first"), nullptr);
    world.frame(1.0f / 60);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(world.scene_name(), "two");
    EXPECT_EQ(world.find("first"), nullptr);
    EXPECT_NE(world.find("second"), nullptr);
    EXPECT_NE(world.find("kept"), nullptr);
    EXPECT_EQ(only(j, "first").back(), "destroyed");
    EXPECT_EQ(std::count(j.begin(), j.end(), "kept:destroyed"), 0);
    // Replace: the new scene is there after the frame that asked for it.
    world.load_scene("one");
    world.frame(1.0f / 60);
    EXPECT_EQ(world.scene_name(), "one");
    // Asking for a scene that was never registered still returns a load object, one that is not
    // done, so the result can be read without a null check.
    EXPECT_FALSE(world.load_scene("missing")->done);
}

// A handle to a node (or to a component) of a scene that is replaced reads as gone, while one
// to a kept node stays; a node marked for destruction reads as gone at once.
TEST(World, HandlesToNodesAndComponentsKnowWhenTheyAreGone) {
    Journal j;
    World world(host::Services{});
    host::Handle<Node> first;
    host::Handle<Recorder> first_recorder;
    host::Handle<Node> kept;
    world.register_scene("one", [&](World& w, Node& root) {
        Node& node = root.add_child("first");
        first_recorder = &node.add_component<Recorder>(j, "first");
        first = &node;
        kept = &root.add_child("kept");
        w.keep_across_loads(*kept.get());
    });
    world.register_scene("two", [&](World&, Node& root) { root.add_child("second"); });
    ASSERT_TRUE(world.start("one"));
    world.frame(1.0f / 60);
    // Handles were filled while the scene was being built and still point to the same node after
    // it has started.
    EXPECT_EQ(first.get(), world.find("first"));
    EXPECT_TRUE(first_recorder);
    world.load_scene("two");
    world.frame(1.0f / 60);
    ASSERT_EQ(world.scene_name(), "two");
    EXPECT_TRUE(first.gone());
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_TRUE(first_recorder.gone());
    EXPECT_EQ(kept.get(), world.find("kept"));
    host::Handle<Node> second = world.find("second");
    // The node itself stays until the end of the next frame, but its handle gives null from here
    // on, so code holding a handle does not work on a node about to go.
    world.find("second")->destroy();
    EXPECT_EQ(second.get(), nullptr) << "marked for destruction";
    world.frame(1.0f / 60);
    EXPECT_TRUE(second.gone());
    EXPECT_FALSE(host::Handle<Node>().gone()) << "a handle never given a node is only empty";
}

TEST(World, CopiedNodesGetTheirOwnNotices) {
    Journal j;
    Node* tmpl = nullptr;
    auto world = host_test::make_world([&](World&, Node& root) {
        tmpl = &root.add_child("template");
        tmpl->local_position = {1, 2, 3};
        tmpl->add_component<host::BoxCollider>().size = {2, 2, 0};
        tmpl->add_child("label");
    });
    // Copied with no parent given, the node still belongs to the scene, since find() returns it
    // below. It brings its place, its components with their values and its child, while the
    // collider is a separate object.
    Node& copy = tmpl->copy_to(nullptr);
    copy.set_name("copy");
    ASSERT_NE(copy.get_component<host::BoxCollider>(), nullptr);
    EXPECT_NE(copy.get_component<host::BoxCollider>(), tmpl->get_component<host::BoxCollider>());
    EXPECT_EQ(copy.get_component<host::BoxCollider>()->size, (host::Vec3{2, 2, 0}));
    EXPECT_EQ(copy.local_position, (host::Vec3{1, 2, 3}));
    EXPECT_EQ(copy.child_count(), 1);
    EXPECT_EQ(world->find("copy"), &copy);
}

TEST(World, WorldPositionFollowsParentScale) {
    auto world = host_test::make_world([](World&, Node&) {});
    Node& parent = world->scene_root().add_child("p");
    parent.local_position = {10, 0, 0};
    parent.local_scale = {2, 3, 1};
    Node& child = parent.add_child("c");
    child.local_position = {1, 1, 5};
    // The parent's scale is applied to the child's place before the parent's position is added: 10
    // + 1 * 2 = 12, 0 + 1 * 3 = 3 and 0 + 5 * 1 = 5.
    EXPECT_EQ(child.world_position(), (host::Vec3{12, 3, 5}));
    EXPECT_EQ(child.world_scale(), (host::Vec3{2, 3, 1}));
    child.set_world_position({14, 6, 0});
    // The same sum backwards: (14 - 10) / 2 = 2, (6 - 0) / 3 = 2 and 0 / 1 = 0.
    EXPECT_EQ(child.local_position, (host::Vec3{2, 2, 0}));
    // The node was added to the scene root, yet parent() gives null: a top node does not show the
    // root as its parent.
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST(World, MainThreadTasksRunAtTheStartOfTheNextFrame) {
    Journal j;
    auto world = host_test::make_world(
        [&](World&, Node& root) { root.add_child("a").add_component<Recorder>(j, "a"); });
    world->frame(1.0f / 60);
    j.clear();
    world->platform().main_thread->post([&] { j.push_back("task"); });
    EXPECT_TRUE(j.empty());
    world->frame(1.0f / 60);
    // First in the journal means ahead of the fixed step as well, which this frame also has, at
    // 2/60 s.
    EXPECT_EQ(j.front(), "task");
}

TEST(Animator, ParametersEaseTheScaleAndSwitchChildren) {
    host::Animator* anim = nullptr;
    Node* pressed_look = nullptr;
    auto world = host_test::make_world([&](World&, Node& root) {
        Node& button = root.add_child("button");
        button.local_scale = {2, 2, 1};
        pressed_look = &button.add_child("pressed");
        anim = &button.add_component<host::Animator>();
        anim->bindings.push_back({"buttonPressed", 0.9f, "pressed", "", 20});
    });
    // The binding's child is switched off before any frame has run. It follows the parameter at
    // once, in both directions, while the scale needs frames to get there.
    EXPECT_FALSE(pressed_look->active_self()); // false at the start: the normal look
    anim->set_bool("buttonPressed", true);
    EXPECT_TRUE(pressed_look->active_self());
    for (int i = 0; i < 30; ++i) {
        world->frame(1.0f / 60);
    }
    // The binding's factor applies to the scale that the button started with: 2 * 0.9 = 1.8.
    // Setting the parameter to false leads back to 2, not to 1.
    EXPECT_NEAR(anim->node().local_scale.x, 1.8f, 1e-3);
    anim->set_bool("buttonPressed", false);
    for (int i = 0; i < 30; ++i) {
        world->frame(1.0f / 60);
    }
    EXPECT_NEAR(anim->node().local_scale.x, 2.0f, 1e-3);
    EXPECT_FALSE(pressed_look->active_self());
}

// ---------------------------------------------------------------- sleeping between frames

namespace {

host::Routine wait_then_note(host::Wait wait, Journal& journal, std::string note) {
    co_await wait;
    journal.push_back(note);
}

} // namespace

TEST(WorldIdle, NextFrameIsDueForEveryKindOfPendingWork) {
    struct Case {
        const char* what;
        std::function<void(World&, Recorder&, host::InputCollector&, Journal&)> make;
        // Real seconds until a frame is needed: 0 means right away, and no value means that
        // nothing is pending and the host may sleep until something happens.
        std::optional<double> due;
    };
    const std::vector<Case> cases = {
        {"nothing", [](World&, Recorder&, host::InputCollector&, Journal&) {}, std::nullopt},
        {"next frame",
         [](World&, Recorder& r, host::InputCollector&, Journal& j) {
             r.start_routine("w", wait_then_note(host::next_frame(), j, "woke"));
         },
         0.0},
        {"end of frame",
         [](World&, Recorder& r, host::InputCollector&, Journal& j) {
             r.start_routine("w", wait_then_note(host::end_of_frame(), j, "woke"));
         },
         0.0},
        {"fixed step",
         [](World&, Recorder& r, host::InputCollector&, Journal& j) {
             r.start_routine("w", wait_then_note(host::fixed_step(), j, "woke"));
         },
         0.0},
        {"seconds, at half speed",
         [](World& w, Recorder& r, host::InputCollector&, Journal& j) {
             w.time().time_scale = 0.5f;
             r.start_routine("w", wait_then_note(host::seconds(2), j, "woke"));
             // A second, later wait, so that the earliest must win. At half speed 2 s take 4 s of
             // real time and 3 s take 6, and 4 is expected.
             r.start_routine("v", wait_then_note(host::seconds(3), j, "woke"));
         },
         4.0},
        {"seconds, with time stopped",
         [](World& w, Recorder& r, host::InputCollector&, Journal& j) {
             // With the clock standing still the wait can never come due, so it must not ask for
             // frames; the 2 s would otherwise be divided by 0.
             w.time().time_scale = 0;
             r.start_routine("w", wait_then_note(host::seconds(2), j, "woke"));
         },
         std::nullopt},
        {"a stopped routine",
         [](World&, Recorder& r, host::InputCollector&, Journal& j) {
             r.start_routine("w", wait_then_note(host::next_frame(), j, "woke"));
             r.stop_routines("w");
         },
         std::nullopt},
        {"scene load",
         [](World& w, Recorder&, host::InputCollector&, Journal&) { w.load_scene("test"); }, 0.0},
        {"pending press",
         [](World&, Recorder&, host::InputCollector& in, Journal&) {
             in.mouse_down({1, 1});
         },
         0.0},
        {"held finger",
         [](World& w, Recorder&, host::InputCollector& in, Journal&) {
             in.finger_down(0, {1, 1});
             // Two frames take the press past its first report, so what keeps frames due
             // afterwards is the finger still being down.
             w.frame(1.0f / 60);
             w.frame(1.0f / 60);
         },
         0.0},
        {"released key",
         [](World&, Recorder&, host::InputCollector& in, Journal&) { in.key_released("back"); },
         0.0},
    };
    for (const Case& c : cases) {
        Journal j;
        Recorder* rec = nullptr;
        host::InputCollector input;
        auto world = host_test::make_world([&](World&, Node& root) {
            rec = &root.add_child("a").add_component<Recorder>(j, "a");
        });
        world->set_input_source(&input);
        // Gets the start of the scene out of the way, so that the answer below depends on what the
        // case adds.
        world->frame(1.0f / 60);
        c.make(*world, *rec, input, j);
        auto due = world->next_frame_due();
        // Compared first and with ASSERT, so that `*c.due` below is read only when both have a
        // value.
        ASSERT_EQ(due.has_value(), c.due.has_value()) << c.what;
        if (due) {
            EXPECT_NEAR(*due, *c.due, 1e-6) << c.what;
        }
    }
}

TEST(WorldIdle, ReleasedInputKeepsFramesDueUntilItHasBeenReported) {
    auto world = host_test::make_world([](World&, Node&) {});
    host::InputCollector input;
    world->set_input_source(&input);
    // Press and release both arrive before any frame, yet they are reported in two separate
    // frames, so a quick click is not lost.
    input.mouse_down({1, 1});
    input.mouse_up({1, 1});
    std::vector<bool> due;
    for (int i = 0; i < 4; ++i) {
        world->frame(1.0f / 60);
        // An empty optional never equals 0.0, so false here covers both "nothing pending" and "due
        // later".
        due.push_back(world->next_frame_due() == 0.0);
    }
    // Press reported, release reported, then one quiet frame after it is over.
    EXPECT_EQ(due, (std::vector<bool>{true, true, false, false}));
}

TEST(WorldIdle, LongIdleReachesASecondsWaitWithoutCatchUpSteps) {
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) { rec = &root.add_child("a").add_component<Recorder>(j, "a"); });
    world->frame(0.01f);
    rec->start_routine("w", wait_then_note(host::seconds(600), j, "woke"));
    j.clear();
    // What a sleeping host does: sleep until the wait is due, then one ordinary frame.
    auto due = world->next_frame_due();
    ASSERT_TRUE(due.has_value());
    EXPECT_NEAR(*due, 600, 1e-6);
    const double before = world->time().since_start;
    // Skips all but the last 1/60 s, which the ordinary frame after it adds, so the wait comes due
    // inside a real frame. The skipped time does not count as a frame: frame_count is 2 at the
    // end.
    world->pass_idle_time(*due - 1.0 / 60);
    world->frame(1.0f / 60);
    EXPECT_EQ(std::count(j.begin(), j.end(), "woke"), 1);
    EXPECT_NEAR(world->time().since_start - before, 600, 1e-3);
    EXPECT_LE(std::count(j.begin(), j.end(), "a:fixed"), 1); // not 30 000 catch-up steps
    EXPECT_EQ(world->time().frame_count, 2u);
    // The steps keep their rate afterwards: 0.2 s more is 10 steps.
    j.clear();
    for (int i = 0; i < 20; ++i) {
        world->frame(0.01f);
    }
    // 20 frames of 0.01 s make 0.2 s, and 0.2 / 0.02 = 10. One step either way is allowed, as it
    // depends on where between two steps the idle time ended.
    EXPECT_NEAR(static_cast<double>(std::count(j.begin(), j.end(), "a:fixed")), 10, 1);
}

TEST(WorldIdle, IdleTimeIsNotPassedOverWhileAFrameIsDue) {
    Journal j;
    Recorder* rec = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) { rec = &root.add_child("a").add_component<Recorder>(j, "a"); });
    rec->start_routine("w", wait_then_note(host::fixed_step(), j, "stepped"));
    // Ignored, because the fixed-step wait makes a frame due now; skipping ahead would pass over
    // the step it waits for.
    world->pass_idle_time(5);
    EXPECT_DOUBLE_EQ(world->time().since_start, 0);
    // A stall with work pending is clamped as before: at most a third of a second.
    world->frame(5);
    EXPECT_NEAR(world->time().since_start, 1.0 / 3, 1e-6);
    // A third of a second holds 16 steps of 0.02 s, but the routine waits for one step and then
    // ends.
    EXPECT_EQ(std::count(j.begin(), j.end(), "stepped"), 1);
}

TEST(WorldIdle, OnChangeDrawsOnlyFramesThatChangeWhatIsDrawn) {
    host::SpriteRenderer* sprite = nullptr;
    auto world = host_test::make_world([&](World&, Node& root) {
        root.add_child("cam").add_component<host::Camera>();
        sprite = &root.add_child("s").add_component<host::SpriteRenderer>();
    });
    world->set_draw_policy(host::DrawPolicy::OnChange);
    auto changed_then_due = [&] {
        world->frame(1.0f / 60);
        return std::pair{world->draw_signature(), world->next_frame_due() == 0.0};
    };
    auto [first, due_first] = changed_then_due();
    EXPECT_TRUE(due_first); // the first frame drew something new
    auto [same, due_same] = changed_then_due();
    EXPECT_EQ(same, first);
    EXPECT_FALSE(due_same);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    auto tex = std::make_shared<host::Texture2D>(2, 2);
    // The changes add up and their order matters: "applied pixels" works on the texture that the
    // case before it gave to the sprite, and so has to come before "hidden". The camera case comes
    // after the sprite is hidden, so there the camera alone must alter the signature.
    const std::vector<Change> changes = {
        {"tint", [&] { sprite->tint.g = 0.5f; }},
        {"place", [&] { sprite->node().local_position.x = 1; }},
        {"scale", [&] { sprite->node().local_scale.y = 2; }},
        {"texture", [&] { sprite->texture = tex; }},
        {"applied pixels", [&] { tex->apply(); }},
        {"hidden", [&] { sprite->node().set_active(false); }},
        {"camera",
         [&] { world->find("cam")->get_component<host::Camera>()->orthographic_size = 2; }},
    };
    for (const Change& c : changes) {
        c.apply();
        auto [after, due] = changed_then_due();
        EXPECT_NE(after, first) << c.what;
        EXPECT_TRUE(due) << c.what;
        // Each change is compared with the picture just before it, not with the very first one.
        first = after;
        EXPECT_FALSE(changed_then_due().second) << c.what;
    }
}

TEST(WorldIdle, EasingAnimationKeepsFramesDueUntilItComesToRest) {
    host::Animator* animator = nullptr;
    auto world = host_test::make_world([&](World&, Node& root) {
        root.add_child("cam").add_component<host::Camera>();
        Node& n = root.add_child("button");
        n.add_component<host::SpriteRenderer>();
        animator = &n.add_component<host::Animator>();
        animator->bindings.push_back({"pressed", 0.8f, "", "", 20});
    });
    world->set_draw_policy(host::DrawPolicy::OnChange);
    world->frame(1.0f / 60);
    world->frame(1.0f / 60);
    // The first frame draws something new and the second changes nothing, so the world is at rest
    // here. Without this, the frames counted below could have another cause than the easing.
    ASSERT_FALSE(world->next_frame_due().has_value());
    animator->set_bool("pressed", true);
    int frames = 0;
    do {
        world->frame(1.0f / 60);
        // The limit of 1000 ends the loop should the animation never come to rest; the check below
        // then fails instead of the test hanging.
        ++frames;
    } while (world->next_frame_due() == 0.0 && frames < 1000);
    EXPECT_GT(frames, 5);    // it eases over several frames
    EXPECT_LT(frames, 1000); // and then rests
    // Equal within float rounding, much stricter than the 1e-3 of the Animator test: the easing
    // has to land on its target, since a scale that kept creeping closer would keep changing the
    // picture.
    EXPECT_FLOAT_EQ(animator->node().local_scale.x, 0.8f);
}
