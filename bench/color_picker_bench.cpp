// The cost of the colour knobs while they are dragged, on the real app at 1080 x 1920 drawn by
// SDL's software renderer as the headless host draws it: one update of the wheel knob and the
// gradient knob with the pointer held and moving over the wheel (the goal: under 1 ms), the
// whole frame of that drag with its drawing beside a frame of the open picker at rest, one update
// of the shade knob dragged along its track, and the press on the shade knob, which captures its
// bar.

#include "bench/headless_app.h"
#include "dialogs/dialogs_control.h"
#include "host/camera.h"
#include "host/headless/headless_display.h"
#include "host/input.h"
#include "host/launch.h"
#include "host/recording_services.h"
#include "host/renderers.h"
#include "paint_screen/color_picker.h"
#include "paint_screen/gradient_knob.h"
#include "paint_screen/paint_screen.h"
#include "paint_screen/shade_knob.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

using bench::k_frame;

[[noreturn]] void give_up(const std::string& why) {
    std::cerr << "color picker bench: " << why << '\n';
    std::exit(1);
}

// One launch of the app on the paint screen with picture 7, kept for every benchmark.
struct App {
    bench::HeadlessApp headless{"color-picker", nullptr, 7};
    std::unique_ptr<host::Launch>& launch = headless.launch;
    app::PaintScreen* screen = nullptr;

    App() {
        host::Node* paint = world().find_any("PaintScreen");
        screen = paint ? paint->get_component<app::PaintScreen>() : nullptr;
        if (!screen) {
            give_up("no paint screen");
        }
        frames(180);
    }

    host::World& world() { return launch->world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            launch->frame(k_frame);
        }
    }
    template <typename T> T& component(const char* node) {
        host::Node* n = world().find_any(node);
        T* c = n ? n->get_component<T>() : nullptr;
        if (!c) {
            give_up(std::string("no component on ") + node);
        }
        return *c;
    }
    host::Vec2 screen_at(host::Vec3 at) {
        const host::Vec3 s =
            world().find("HUDCamera")->get_component<host::Camera>()->world_to_screen(at);
        return {s.x, s.y};
    }
    void show_picker(bool shown) {
        auto& dialogs = component<app::DialogsControl>("DialogsControl");
        if (shown) {
            dialogs.EnableDialog(6);
        } else {
            dialogs.TurnOffAllDialogs();
        }
        frames(3);
    }
};

App& the_app() {
    static App app;
    return app;
}

// Two points on the wheel, at either side of its centre (world (100, 0.7238425)).
const host::Vec3 k_wheel_points[2] = {{100.3f, 0.9f, 0}, {99.7f, 0.5f, 0}};

void BM_WheelDragUpdate(benchmark::State& state) {
    App& a = the_app();
    a.show_picker(true);
    auto& picker = a.component<app::ColorPicker>("ColorPickerKnob");
    auto& slider = a.component<app::MoveSlider>("MoveSlider");
    host::InputState in;
    in.mouse_down = in.mouse_held = true;
    in.pointer = a.screen_at({100, 0.7238425f, 0});
    picker.update(in);
    slider.update(in);
    in.mouse_down = false;
    const host::Vec2 points[2] = {a.screen_at(k_wheel_points[0]), a.screen_at(k_wheel_points[1])};
    int i = 0;
    for (auto _ : state) {
        in.pointer = points[i++ & 1];
        picker.update(in);
        slider.update(in);
    }
    benchmark::DoNotOptimize(picker.gradient->tint);
    a.show_picker(false);
}
BENCHMARK(BM_WheelDragUpdate)->Unit(benchmark::kMicrosecond);

// The same drag as whole frames: the handlers, the gradient bar drawn into its target again
// as its tint changes, and the screen.
void BM_WheelDragFrame(benchmark::State& state) {
    App& a = the_app();
    a.show_picker(true);
    host::InputCollector& input = a.launch->input();
    input.mouse_down(a.screen_at({100, 0.7238425f, 0}));
    a.frames(1);
    int i = 0;
    for (auto _ : state) {
        input.mouse_move(a.screen_at(k_wheel_points[i++ & 1]));
        a.frames(1);
    }
    input.mouse_up(a.screen_at(k_wheel_points[0]));
    a.frames(2);
    a.show_picker(false);
}
BENCHMARK(BM_WheelDragFrame)->Unit(benchmark::kMillisecond);

// A frame with the picker open and nothing moving: what BM_WheelDragFrame costs beyond this
// is the drag's.
void BM_PickerOpenFrame(benchmark::State& state) {
    App& a = the_app();
    a.show_picker(true);
    for (auto _ : state) {
        a.frames(1);
    }
    a.show_picker(false);
}
BENCHMARK(BM_PickerOpenFrame)->Unit(benchmark::kMillisecond);

// The shade knob on the raised shade panel, grabbed and moved to and fro inside its track:
// each update takes a shade and hands it to the painting engine.
void BM_ShadeDragUpdate(benchmark::State& state) {
    App& a = the_app();
    a.screen->SwipeGore();
    a.frames(120);
    auto& knob = a.component<app::MoveSlider2>("color-shade-thumb-drag");
    const host::Vec3 at = knob.node().world_position();
    host::InputState in;
    in.mouse_down = in.mouse_held = true;
    in.pointer = a.screen_at(at);
    knob.update(in);
    in.mouse_down = false;
    const host::Vec2 points[2] = {{a.screen_at({at.x - 0.7f, at.y, 0}).x, in.pointer.y},
                                  {a.screen_at({at.x + 0.7f, at.y, 0}).x, in.pointer.y}};
    int i = 0;
    for (auto _ : state) {
        in.pointer = points[i++ & 1];
        knob.update(in);
    }
    if (!knob.setColor) {
        state.SkipWithError("the shade knob took no shade");
    }
}
BENCHMARK(BM_ShadeDragUpdate)->Unit(benchmark::kMicrosecond);

// A press on the shade knob: the hit test and the capture of the bar's 1024 x 1024 target.
void BM_ShadeKnobPress(benchmark::State& state) {
    App& a = the_app();
    auto& knob = a.component<app::MoveSlider2>("color-shade-thumb-drag");
    host::InputState in;
    in.mouse_down = in.mouse_held = true;
    in.pointer = a.screen_at(knob.node().world_position());
    for (auto _ : state) {
        knob.update(in);
    }
}
BENCHMARK(BM_ShadeKnobPress)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
