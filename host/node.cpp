/*
 * Keeps the scene tree and the state of the components on it. Nodes own their children and
 * components, while the links back to parent, node and world are plain pointers. Changes to the
 * tree or to activity are made here first and then reported to the world, together with whether
 * the node was active before. Routines are held by the world, and the component calls only forward
 * to it.
 */
#include "host/node.h"

#include "host/world.h"

#include <algorithm>

namespace host {

Component::~Component() {
    if (m_lifetime) {
        *m_lifetime = nullptr;
    }
}

std::shared_ptr<Component* const> Component::lifetime() {
    if (!m_lifetime) {
        m_lifetime = std::make_shared<Component*>(this);
    }
    return m_lifetime;
}

World& Component::world() const {
    return m_node->world();
}

bool Component::active() const {
    // A component not yet attached has no node and counts as inactive.
    return m_enabled && !m_destroyed && m_node && m_node->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    // Before the created notice only the flag is recorded, so no shown or hidden goes out early.
    if (!m_created) {
        return;
    }
    // Compared with the last notice delivered, not with the old flag: enabling a component under
    // an inactive node sends nothing.
    if (active() && !m_shown) {
        m_shown = true;
        on_shown();
    } else if (!active() && m_shown) {
        // The flag changes before the callback, so a nested set_enabled sees the new state, and
        // the routines have been stopped by the time on_hidden runs.
        m_shown = false;
        world().stop_all_routines(*this);
        on_hidden();
    }
}

void Component::start_routine(std::string name, Routine routine) {
    world().start_routine(*this, std::move(name), std::move(routine));
}

void Component::stop_routines(std::string_view name) {
    world().stop_routines(*this, name);
}

void Component::stop_all_routines() {
    world().stop_all_routines(*this);
}

bool Component::routine_running(std::string_view name) const {
    return world().routine_running(*this, name);
}

Node::Node(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

Node::~Node() {
    if (m_lifetime) {
        *m_lifetime = nullptr;
    }
}

std::shared_ptr<Node* const> Node::lifetime() {
    if (!m_lifetime) {
        m_lifetime = std::make_shared<Node*>(this);
    }
    return m_lifetime;
}

Node* Node::child(int index) const {
    if (index < 0 || index >= child_count()) {
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)].get();
}

int Node::sibling_index() const {
    if (!m_parent) {
        return 0;
    }
    auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

Node& Node::add_child(std::string name) {
    auto owned = std::make_unique<Node>(*m_world, std::move(name));
    Node& ref = *owned;
    ref.m_parent = this;
    m_children.push_back(std::move(owned));
    return ref;
}

void Node::set_parent(Node* parent) {
    // Null stands for the hidden scene root, so a top node moved to null is already in place. The
    // new parent must not be this node or one below it, since a node is owned by its parent.
    Node* target = parent ? parent : &m_world->scene_root();
    if (target == m_parent || !m_parent) {
        return;
    }
    // Read before the move, because the answer depends on the old ancestors.
    bool was_active = active_in_hierarchy();
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase; erasing a filled slot would free this node.
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    m_parent = target;
    target->m_children.push_back(std::move(owned));
    m_world->order_changed();
    m_world->deliver_active_change(*this, was_active);
}

Node* Node::find_in_children(std::string_view name, bool active_only) {
    // An inactive node hides its whole subtree from an active-only search.
    if (active_only && !active_in_hierarchy()) {
        return nullptr;
    }
    // The scene root is searched through but never returned, even when its name matches.
    if (m_name == name && !m_is_scene_root) {
        return this;
    }
    for (auto& c : m_children) {
        if (Node* found = c->find_in_children(name, active_only)) {
            return found;
        }
    }
    return nullptr;
}

bool Node::active_in_hierarchy() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_active_self) {
            return false;
        }
    }
    return true;
}

void Node::set_active(bool active) {
    if (active == m_active_self) {
        return;
    }
    // Under an inactive parent the node is inactive both before and after, though its own flag
    // changes.
    bool was_active = active_in_hierarchy();
    m_active_self = active;
    m_world->deliver_active_change(*this, was_active);
}

// Each level adds its local position times the scale gathered so far: a parent at x 10 with scale
// 2 and a child at local x 3 give 10 + 2 * 3 = 16.
void Node::world_transform(Vec3& position, Vec3& scale) const {
    // From the top node down, in the order the parent-first definition gives, so the results
    // are the same to the bit; one pass over the chain instead of one per level.
    const Node* chain[64];
    int depth = 0;
    std::vector<const Node*> deep;
    for (const Node* n = this; n; n = n->m_parent) {
        // Chains of up to 64 nodes stay on the stack. With 70 nodes, 6 go to the vector and the
        // top node, index 69, is deep[5]. Index 0 is this node.
        if (depth < 64) {
            chain[depth++] = n;
        } else {
            deep.push_back(n);
        }
    }
    auto at = [&](int i) { return i < 64 ? chain[i] : deep[static_cast<std::size_t>(i - 64)]; };
    const int count = depth + static_cast<int>(deep.size());
    const Node* top = at(count - 1);
    position = top->local_position;
    scale = top->local_scale;
    for (int i = count - 2; i >= 0; --i) {
        const Node* n = at(i);
        position = position + scale_by(scale, n->local_position);
        scale = scale_by(scale, n->local_scale);
    }
}

Vec3 Node::world_position() const {
    Vec3 position, scale;
    world_transform(position, scale);
    return position;
}

Vec3 Node::world_scale() const {
    Vec3 position, scale;
    world_transform(position, scale);
    return scale;
}

void Node::set_world_position(const Vec3& p) {
    if (!m_parent) {
        local_position = p;
        return;
    }
    Vec3 origin = m_parent->world_position();
    Vec3 s = m_parent->world_scale();
    // Undoes world_transform: world x 16 under a parent at 10 with scale 2 gives local (16 - 10) /
    // 2 = 3. On an axis where the parent's scale is 0 the local position becomes 0.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    local_position = {div(p.x - origin.x, s.x), div(p.y - origin.y, s.y), div(p.z - origin.z, s.z)};
}

void Node::destroy() {
    m_world->mark_destroy(*this);
}

void Node::attach(std::unique_ptr<Component> component) {
    // The node link and the list entry are in place before the world hears of the component. The
    // reference stays valid after the move, as only the pointer changes hands.
    component->m_node = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    m_world->component_attached(ref);
}

void Node::copy_tree_into(Node& target) const {
    // Set directly, without delivering any notice.
    target.m_active_self = m_active_self;
    target.local_position = local_position;
    target.local_scale = local_scale;
    target.layer = layer;
    for (auto& c : m_components) {
        // Components whose clone returns null are left out of the copy. The base copy constructor
        // takes over no state, so a clone made through it starts enabled even when the source is
        // disabled.
        if (auto copy = c->clone()) {
            copy->m_created = false;
            copy->m_started = false;
            copy->m_shown = false;
            target.attach(std::move(copy));
        }
    }
    for (auto& child : m_children) {
        Node& made = target.add_child(child->m_name);
        child->copy_tree_into(made);
    }
}

Node& Node::copy_to(Node* parent) const {
    return m_world->copy_node(*this, parent);
}

void Node::collect_components(std::vector<Component*>& out, bool active_only) {
    // Looks only at flags from the starting node down: a start node that is itself active under an
    // inactive parent still yields its components.
    if (active_only && !m_active_self) {
        return;
    }
    for (auto& c : m_components) {
        if (!active_only || (c->m_enabled && !c->m_destroyed)) {
            out.push_back(c.get());
        }
    }
    for (auto& child : m_children) {
        child->collect_components(out, active_only);
    }
}

} // namespace host
