#pragma once

// A small node tree for driving a part of the paint screen alone: a world with an empty scene
// whose root takes the nodes a test builds, and the slots of a palette with their looks, made
// as the scene makes them.

#include "host/node.h"
#include "host/renderers.h"
#include "host/world.h"

#include <functional>
#include <memory>
#include <string>

namespace app_test {

class PartTree {
public:
    // `build` makes the nodes that must be there when the scene starts (components that
    // take notices, routines' runners).
    explicit PartTree(std::function<void(host::Node&)> build = {})
        : m_world(std::make_unique<host::World>(host::Services{})) {
        m_world->register_scene("parts", [this, build](host::World&, host::Node& root) {
            m_root = &root;
            if (build) {
                build(root);
            }
        });
        m_world->start("parts");
    }

    [[nodiscard]] host::Node& root() { return *m_root; }
    // Runs frames of 1/60 s for a number of seconds.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            m_world->frame(1.0f / 60);
        }
    }

    // A pen or memory slot: a child holding an idle and a selected look, both sprites.
    static host::Node& add_pen(host::Node& parent, const std::string& name) {
        host::Node& slot = parent.add_child(name);
        host::Node& looks = slot.add_child("looks");
        looks.add_child("idle").add_component<host::SpriteRenderer>();
        looks.add_child("selected").add_component<host::SpriteRenderer>().node().set_active(false);
        return slot;
    }

    // An own-palette slot: a child holding its empty, selected and filled looks.
    static host::Node& add_my_slot(host::Node& parent, const std::string& name) {
        host::Node& slot = parent.add_child(name);
        host::Node& looks = slot.add_child("looks");
        for (const char* look : {"empty", "selected", "filled"}) {
            host::Node& n = looks.add_child(look);
            n.add_component<host::SpriteRenderer>();
            n.set_active(std::string(look) == "empty");
        }
        return slot;
    }

private:
    std::unique_ptr<host::World> m_world;
    host::Node* m_root = nullptr;
};

} // namespace app_test
