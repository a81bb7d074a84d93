#pragma once

// Scene nodes and the components on them.
//
// A node has a name, a self-active flag, a parent, ordered children, a local position and
// scale, a draw layer and a list of components. World position = parent's world position +
// parent's world scale x local position (there is no rotation). A node is active when it and
// all its ancestors are active.
//
// Components receive these notices:
//   created   once, when the component is made (after its whole scene has been built);
//   shown     each time its node becomes active in the hierarchy (and after created, when
//             it is active then), delivered at the moment the state changes;
//   hidden    each time its node becomes inactive, or before it is destroyed while active;
//             its routines stop;
//   started   once, before its first frame notice;
//   frame     every frame while active;
//   fixed     every fixed-rate step while active;
//   paused    when the app goes to the background (true) and comes back (false);
//   destroyed once, when the node or the component goes away.

#include "host/math.h"
#include "host/routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Node;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) : Component() {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    [[nodiscard]] Node& node() const { return *m_node; }
    [[nodiscard]] World& world() const;
    // True while the node is active in the hierarchy and the component is enabled.
    [[nodiscard]] bool active() const;
    [[nodiscard]] bool enabled() const { return m_enabled; }
    // Whether the started notice has been delivered.
    [[nodiscard]] bool has_started() const { return m_started; }
    void set_enabled(bool enabled);
    // Whether the destroyed notice has been delivered: the component is about to be freed.
    [[nodiscard]] bool destroyed() const { return m_destroyed; }
    // A shared cell that holds this component until it is freed, and null after; handles
    // (host/handle.h) keep it to know whether the component is still there.
    [[nodiscard]] std::shared_ptr<Component* const> lifetime();

    // Starts a routine under a name; it runs at once up to its first wait. A component that
    // is not active cannot start routines (the call is logged and ignored).
    void start_routine(std::string name, Routine routine);
    // Stops every running routine of that name on this component, the caller included: a
    // routine that stops its own name ends at its next wait.
    void stop_routines(std::string_view name);
    void stop_all_routines();
    [[nodiscard]] bool routine_running(std::string_view name) const;

    // A copy of this component for a copied node, or null when it cannot be copied.
    [[nodiscard]] virtual std::unique_ptr<Component> clone() const { return nullptr; }

    virtual void on_created() {}
    virtual void on_shown() {}
    virtual void on_hidden() {}
    virtual void on_started() {}
    virtual void on_frame() {}
    virtual void on_fixed_step() {}
    virtual void on_paused(bool /*paused*/) {}
    virtual void on_destroyed() {}

private:
    friend class Node;
    friend class World;
    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_shown = false; // whether "shown" was the last of shown/hidden delivered
    bool m_destroyed = false;
    std::shared_ptr<Component*> m_lifetime; // made with the first handle
};

// Components that can be copied with their node derive from this.
template <typename T> class Copyable : public Component {
public:
    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

class Node {
public:
    Node(World& world, std::string name);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    [[nodiscard]] const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    [[nodiscard]] World& world() const { return *m_world; }

    // The parent node; null for the top nodes of a scene.
    [[nodiscard]] Node* parent() const {
        return m_parent && !m_parent->m_is_scene_root ? m_parent : nullptr;
    }
    [[nodiscard]] int child_count() const { return static_cast<int>(m_children.size()); }
    [[nodiscard]] Node* child(int index) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
    [[nodiscard]] int sibling_index() const;
    // Makes a child node; it is active, at the parent's origin, scale 1.
    Node& add_child(std::string name);
    // Moves this node under another parent (or to the scene's roots with null), keeping its
    // local position.
    void set_parent(Node* parent);
    // Finds a node by name in this subtree (this node included), depth first.
    [[nodiscard]] Node* find_in_children(std::string_view name, bool active_only = false);

    template <typename T, typename... Args> T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <typename T> [[nodiscard]] T* get_component() const {
        for (auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> [[nodiscard]] T* get_component_in_children() const {
        if (auto* t = get_component<T>()) {
            return t;
        }
        for (auto& child : m_children) {
            if (auto* t = child->get_component_in_children<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return m_components;
    }

    [[nodiscard]] bool active_self() const { return m_active_self; }
    [[nodiscard]] bool active_in_hierarchy() const;
    // Changes the self-active flag; shown and hidden are delivered before this returns.
    void set_active(bool active);

    Vec3 local_position;
    Vec3 local_scale{1, 1, 1};
    // Draw layer, 0..31; cameras draw the layers in their mask.
    int layer = 0;

    [[nodiscard]] Vec3 world_position() const;
    [[nodiscard]] Vec3 world_scale() const;
    // Both at once.
    void world_transform(Vec3& position, Vec3& scale) const;
    void set_world_position(const Vec3& p);

    // Marks the node for destruction at the end of the frame.
    void destroy();
    [[nodiscard]] bool destroy_pending() const { return m_destroy_pending; }
    // A shared cell that holds this node until it is freed, and null after; handles
    // (host/handle.h) keep it to know whether the node is still there.
    [[nodiscard]] std::shared_ptr<Node* const> lifetime();

    // Copies the node, its children and its copyable components under a parent (or as a root
    // of the current scene). The copy's components get created and shown as new ones.
    Node& copy_to(Node* parent) const;

    // Appends the components of this subtree in scene order (depth first); with active_only,
    // only enabled components of nodes that are active below this one.
    void collect_components(std::vector<Component*>& out, bool active_only);

private:
    friend class World;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void copy_tree_into(Node& target) const;

    World* m_world;
    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_active_self = true;
    bool m_destroy_pending = false;
    bool m_is_scene_root = false;
    std::shared_ptr<Node*> m_lifetime; // made with the first handle
};

} // namespace host
