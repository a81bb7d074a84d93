#pragma once

// A world with no renderer and no platform, and a component that writes what it hears
// into a shared journal, for tests of the scene graph, the frame order and routines.

#include "host/node.h"
#include "host/world.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host_test {

using Journal = std::vector<std::string>;

class Recorder : public host::Component {
public:
    Recorder(Journal& journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}
    std::function<void(Recorder&)> frame_action;

    void note(const std::string& what) { m_journal.push_back(m_tag + ":" + what); }
    void on_created() override { note("created"); }
    void on_shown() override { note("shown"); }
    void on_hidden() override { note("hidden"); }
    void on_started() override { note("started"); }
    void on_frame() override {
        note("frame");
        if (frame_action) {
            frame_action(*this);
        }
    }
    void on_fixed_step() override { note("fixed"); }
    void on_paused(bool paused) override { note(paused ? "paused" : "resumed"); }
    void on_destroyed() override { note("destroyed"); }

private:
    Journal& m_journal;
    std::string m_tag;
};

// Builds a world whose first scene is made by `build`.
inline std::unique_ptr<host::World> make_world(std::function<void(host::World&, host::Node&)> build,
                                               int width = 100, int height = 200) {
    auto world = std::make_unique<host::World>(host::Services{}, width, height);
    world->register_scene("test", std::move(build));
    world->start("test");
    return world;
}

} // namespace host_test
