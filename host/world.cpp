/*
 * Runs a tree of nodes and their components: it builds scenes, sends the notices of a component's
 * life, resumes coroutines and asks the renderer to draw. Two roots hold the nodes, one kept
 * across scene loads and one emptied by them. frame() fixes the order of the work: input and
 * tasks, time and fixed steps, started and frame notices, waiting routines, drawing, then destroys
 * and a load that is due. Handlers therefore mark nodes and request loads, and the changes follow
 * at the end of the frame. Cameras, colliders and drawables also sit in flat lists, sorted on the
 * next read after m_order_dirty is set.
 */
#include "host/world.h"

#include "host/camera.h"
#include "host/log.h"
#include "host/renderer.h"
#include "host/renderers.h"
#include "host/texture.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace host {
namespace {

// Longest frame that time advances by; a stall longer than this is not caught up.
constexpr float k_max_frame_time = 1.0f / 3.0f;

std::unique_ptr<Node> make_root(World& world, const char* name) {
    auto root = std::make_unique<Node>(world, name);
    return root;
}

} // namespace

World::World(Services services, int screen_width, int screen_height)
    : m_services(services), m_screen_width(screen_width), m_screen_height(screen_height) {
    // A queue supplied by the caller is left in place; frame() drains m_queue alone.
    if (!m_services.platform.main_thread) {
        m_services.platform.main_thread = &m_queue;
    }
    m_kept_root = make_root(*this, "kept");
    m_scene_root = make_root(*this, "scene");
    // The flag makes mark_destroy() refuse the roots, which have to last as long as the world.
    m_kept_root->m_is_scene_root = true;
    m_scene_root->m_is_scene_root = true;
}

// shutdown() sends the last notices while the world's members still exist; routines left after
// that are then freed before the other members go.
World::~World() {
    shutdown();
    m_routines.clear();
}

// ---------------------------------------------------------------- scenes

void World::register_scene(const std::string& name, SceneBuilder builder) {
    m_builders[name] = std::move(builder);
}

bool World::has_scene(const std::string& name) const {
    return m_builders.count(name) > 0;
}

// Builds at once, without waiting for the end of a frame and without clearing what the scene root
// already holds.
bool World::start(const std::string& scene) {
    if (!has_scene(scene)) {
        log_error("world: no scene named " + scene);
        return false;
    }
    build_scene(scene);
    return true;
}

// An unknown name gives back a load that is not pending. One request is held at a time, so a later
// one takes the place of an earlier one that is not yet due.
std::shared_ptr<SceneLoad> World::load_scene(const std::string& name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!has_scene(name)) {
        log_error("world: no scene named " + name);
        return load;
    }
    // A replacing load happens at the end of the frame it was asked in (the next frame when
    // asked between frames); a background load one frame later, so the old scene shows on.
    m_pending_load = load;
    // Asked from on_frame() in frame 10, a replacing load is due in frame 10 and a background one
    // in frame 11. Asked between frames 10 and 11, they are due in frames 11 and 12.
    m_pending_load_frame =
        m_time.frame_count + (m_in_frame ? 0 : 1) + (mode == LoadMode::Background ? 1 : 0);
    return load;
}

// While m_building is above zero, attached components are queued instead of notified, so no
// handler sees a half-built scene. The callers have checked the name, since operator[] would add
// an entry for an unknown one.
void World::build_scene(const std::string& name) {
    m_scene_name = name;
    ++m_building;
    m_builders[name](*this, *m_scene_root);
    --m_building;
    std::vector<Component*> made;
    // Swapped into a local list because handlers may attach more components during delivery, which
    // must not change the list being walked.
    made.swap(m_created_queue);
    deliver_created(made);
}

void World::deliver_created(std::vector<Component*>& components) {
    // Every component of a new scene hears "created" before any hears "shown", so that
    // shown handlers can rely on the references the others set up when created.
    for (Component* c : components) {
        // Flags are set before the handler runs, so a call that comes back here from inside a
        // handler cannot send the same notice twice.
        if (!c->m_created && !c->m_destroyed) {
            c->m_created = true;
            c->on_created();
        }
    }
    for (Component* c : components) {
        // A component switched off by a "created" handler is passed over here and hears "shown"
        // from deliver_active_change() once it becomes active.
        if (c->m_created && c->active() && !c->m_shown) {
            c->m_shown = true;
            c->on_shown();
        }
    }
}

// Moves the whole top-level tree that contains the node, since a child cannot outlive its parent.
// Only ownership changes hands, so pointers to the nodes stay valid and no notices are sent.
void World::keep_across_loads(Node& node) {
    if (node.m_parent == m_kept_root.get()) {
        return;
    }
    Node* top = &node;
    while (top->parent()) {
        top = top->parent();
    }
    // The walk ends where parent() is null, yet m_parent still leads to the root that owns the
    // node.
    auto& siblings = top->m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [top](const auto& c) { return c.get() == top; });
    if (it == siblings.end()) {
        return;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    owned->m_parent = m_kept_root.get();
    m_kept_root->m_children.push_back(std::move(owned));
    m_order_dirty = true;
}

// The kept tree is searched first, so a kept node wins over a scene node of the same name.
Node* World::find(std::string_view name) {
    if (Node* n = m_kept_root->find_in_children(name, true)) {
        return n;
    }
    return m_scene_root->find_in_children(name, true);
}

Node* World::find_any(std::string_view name) {
    if (Node* n = m_kept_root->find_in_children(name, false)) {
        return n;
    }
    return m_scene_root->find_in_children(name, false);
}

// Copies under `parent`, or under the scene root when it is null. Notices wait until the whole
// tree is copied; inside a scene builder or another copy, m_building is still above zero and the
// outermost build delivers them.
Node& World::copy_node(const Node& source, Node* parent) {
    Node& target = parent ? *parent : *m_scene_root;
    ++m_building;
    Node& made = target.add_child(source.name());
    source.copy_tree_into(made);
    --m_building;
    if (m_building == 0) {
        std::vector<Component*> queued;
        queued.swap(m_created_queue);
        deliver_created(queued);
    }
    return made;
}

// ---------------------------------------------------------------- nodes and notices

void World::node_created(Node&) {}

void World::component_attached(Component& component) {
    // Registered even during a build and before any notice, so a "created" handler can already
    // find the component in the lists.
    register_component(component);
    if (m_building > 0) {
        m_created_queue.push_back(&component);
        return;
    }
    std::vector<Component*> one{&component};
    deliver_created(one);
}

// Called after a node's active flag has changed, with the state it had before. Effective activity
// counts: switching on a node under an inactive parent changes nothing and sends nothing.
void World::deliver_active_change(Node& node, bool was_active) {
    bool now_active = node.active_in_hierarchy();
    if (was_active == now_active) {
        return;
    }
    std::vector<Component*> affected;
    // Passing false takes in inactive components too, without which the hidden branch would find
    // nothing to do.
    node.collect_components(affected, false);
    // Each component is checked again at its turn: a handler may have changed the tree.
    for (Component* c : affected) {
        if (!c->m_created || c->m_destroyed) {
            continue;
        }
        if (c->active() && !c->m_shown) {
            c->m_shown = true;
            c->on_shown();
        } else if (!c->active() && c->m_shown) {
            c->m_shown = false;
            // Routines are stopped before on_hidden(), so that any the handler checks for are
            // already reported as not running.
            stop_all_routines(*c);
            c->on_hidden();
        }
    }
}

// Only queues the node, which stays in the tree until apply_destroys(). Marking it twice has no
// further effect.
void World::mark_destroy(Node& node) {
    if (node.m_destroy_pending || node.m_is_scene_root) {
        return;
    }
    node.m_destroy_pending = true;
    m_destroy_queue.push_back(&node);
}

// Sends the notices but frees no node. Every shown component hears "hidden" before any hears
// "destroyed", so on_hidden() can still use the other components of the tree.
void World::destroy_tree(Node& node) {
    std::vector<Component*> all;
    node.collect_components(all, false);
    for (Component* c : all) {
        if (c->m_shown && !c->m_destroyed) {
            c->m_shown = false;
            stop_all_routines(*c);
            c->on_hidden();
        }
    }
    for (Component* c : all) {
        if (!c->m_destroyed) {
            stop_all_routines(*c);
            c->m_destroyed = true;
            // A component that never heard "created" does not hear "destroyed" either.
            if (c->m_created) {
                c->on_destroyed();
            }
        }
    }
    // Has to run before the nodes are freed, since it reads m_destroyed from the components
    // themselves.
    unregister_destroyed();
}

void World::apply_destroys() {
    // Handlers may mark further nodes during a round; these collect in the emptied m_destroy_queue
    // for the next one.
    while (!m_destroy_queue.empty()) {
        std::vector<Node*> queue;
        queue.swap(m_destroy_queue);
        std::vector<Node*> tops;
        for (Node* n : queue) {
            bool under_another = false;
            for (Node* p = n->m_parent; p; p = p->m_parent) {
                if (p->m_destroy_pending) {
                    under_another = true;
                }
            }
            // If a parent and its child are both marked, only the parent is kept here. The child
            // is destroyed along with it, and handling both would touch freed memory.
            if (!under_another) {
                tops.push_back(n);
            }
        }
        for (Node* n : tops) {
            destroy_tree(*n);
        }
        // Stopped routines go before the nodes, because their entries hold pointers to the owning
        // components.
        sweep_routines();
        for (Node* n : tops) {
            auto& siblings = n->m_parent->m_children;
            std::erase_if(siblings, [n](const auto& c) { return c.get() == n; });
        }
    }
}

// Ends the scene before the kept nodes, and does so once however often it is called. The nodes
// stay allocated until the world itself is destroyed.
void World::shutdown() {
    if (m_shut_down) {
        return;
    }
    m_shut_down = true;
    destroy_tree(*m_scene_root);
    destroy_tree(*m_kept_root);
    sweep_routines();
}

// ---------------------------------------------------------------- the frame

std::vector<Component*> World::active_components() {
    // A new list for each call, so handlers may change the tree while a caller walks it. Callers
    // check active() again because an earlier handler may have switched a component off.
    std::vector<Component*> out;
    m_kept_root->collect_components(out, true);
    m_scene_root->collect_components(out, true);
    return out;
}

// Advances the world by one frame. A stall of 0.5 s counts as 1/3 s, and a time_scale of 2 then
// makes the scaled step 2/3 s; a negative time counts as 0.
void World::frame(float frame_time) {
    m_in_frame = true;
    // 1. Input and main-thread tasks.
    m_input = m_input_source ? m_input_source->next_frame() : InputState{};
    m_queue.drain();

    // 2. Time and fixed-rate steps.
    float dt = std::clamp(frame_time, 0.0f, k_max_frame_time);
    // Raised before routines are looked at, so one that began waiting in the previous frame is now
    // ready. Tasks drained above still see the old count.
    ++m_time.frame_count;
    m_time.unscaled_frame_time = dt;
    m_time.frame_time = dt * m_time.time_scale;
    m_time.unscaled_since_start += dt;
    m_time.since_start += m_time.frame_time;
    // Comes before the started notices, so a component receives no fixed step until the frame
    // after it started.
    run_fixed_steps();

    // 3. Started, once, before a component's first frame.
    for (Component* c : active_components()) {
        // A component attached during this loop is not in the list and starts in the next frame.
        if (!c->m_started && c->m_created && c->active()) {
            c->m_started = true;
            c->on_started();
        }
    }

    // 4. Frame notices, in scene order.
    for (Component* c : active_components()) {
        if (c->m_started && c->active()) {
            c->on_frame();
        }
    }

    // 5. Routines waiting for the next frame or for time.
    resume_waiting(WaitKind::NextFrame);
    resume_waiting(WaitKind::Seconds);

    // 6. Drawing: every frame, or only when something drawn has changed.
    if (m_draw_policy == DrawPolicy::EveryFrame) {
        m_drew = m_services.renderer != nullptr;
        m_draw_changed = true;
    } else {
        // The signature is taken and stored even without a renderer, because next_frame_due()
        // reads m_draw_changed.
        const std::uint64_t signature = draw_signature();
        m_draw_changed = signature != m_last_signature;
        m_last_signature = signature;
        m_drew = m_services.renderer && (m_draw_changed || m_redraw_requested);
        m_redraw_requested = false;
    }
    if (m_drew) {
        m_services.renderer->render(*this);
    }

    // 7. Routines waiting for the end of the frame.
    resume_waiting(WaitKind::EndOfFrame);

    // 8. Destroys, then a scene load that is due.
    apply_destroys();
    if (m_pending_load && m_pending_load_frame <= m_time.frame_count) {
        // Taken out before building, so that a load requested by the new scene becomes the next
        // pending one instead of being cleared.
        auto load = std::move(m_pending_load);
        m_pending_load.reset();
        for (auto& child : m_scene_root->m_children) {
            mark_destroy(*child);
        }
        // The old scene is destroyed completely before the new one is built; kept nodes are not
        // touched.
        apply_destroys();
        build_scene(load->name);
        load->progress = 1;
        load->done = true;
    } else if (m_pending_load) {
        m_pending_load->progress = 0.9f;
    }
    m_in_frame = false;
}

// Catches up with scaled time in equal steps and carries the rest over. With a step of 0.02, a
// fixed time of 0 and 0.05 elapsed, it runs at 0.02 and 0.04 and leaves 0.01. The 1e-9 stops
// rounding from delaying a step that is just due. fixed_step must be above zero for the loop to
// end.
void World::run_fixed_steps() {
    const double step = m_time.fixed_step;
    while (m_fixed_time + step <= m_time.since_start + 1e-9) {
        m_fixed_time += step;
        ++m_fixed_count;
        for (Component* c : active_components()) {
            if (c->m_started && c->active()) {
                c->on_fixed_step();
            }
        }
        resume_waiting(WaitKind::FixedStep);
    }
}

void World::pause_notice(bool paused) {
    for (Component* c : active_components()) {
        if (c->m_created && c->active()) {
            c->on_paused(paused);
        }
    }
}

// ---------------------------------------------------------------- routines

void World::start_routine(Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) {
        return;
    }
    if (!owner.active()) {
        log_line("routine " + name + " not started: its component is not active");
        return;
    }
    // Held by pointer because the promise keeps the entry's address, which has to survive growth
    // of m_routines.
    auto entry = std::make_unique<RoutineEntry>();
    entry->world = this;
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->root = std::move(routine);
    entry->root.handle().promise().entry = entry.get();
    entry->current = entry->root.handle();
    RoutineEntry& ref = *entry;
    m_routines.push_back(std::move(entry));
    // Runs the routine up to its first wait before this call returns. One that never waits is
    // finished by then, and the sweep removes it.
    resume_entry(ref);
    sweep_routines();
}

// Stops every routine the owner started under this name. A routine may stop itself: its entry is
// only marked while it runs, and a later sweep removes it.
void World::stop_routines(Component& owner, std::string_view name) {
    for (auto& e : m_routines) {
        if (e->owner == &owner && e->name == name) {
            e->stopped = true;
        }
    }
    sweep_routines();
}

void World::stop_all_routines(Component& owner) {
    for (auto& e : m_routines) {
        if (e->owner == &owner) {
            e->stopped = true;
        }
    }
    sweep_routines();
}

bool World::routine_running(const Component& owner, std::string_view name) const {
    return std::any_of(m_routines.begin(), m_routines.end(), [&](const auto& e) {
        // A stopped entry may still be in the list until a sweep, so the flag is checked too.
        return e->owner == &owner && e->name == name && !e->stopped && !e->root.done();
    });
}

// Notes when a wait began. For a timed wait, wake_at comes in as a length and leaves as a moment:
// 2 seconds asked at 10 becomes 12, so this must run once per wait.
void World::routine_waits(RoutineEntry& entry) {
    entry.since_frame = m_time.frame_count;
    entry.since_fixed = m_fixed_count;
    if (entry.wait == WaitKind::Seconds) {
        entry.wake_at = m_time.since_start + entry.wake_at;
    }
}

// Continues the innermost coroutine in `current`, while the end is judged by the root. `running`
// keeps sweep_routines() from destroying a coroutine that is still executing.
void World::resume_entry(RoutineEntry& entry) {
    entry.wait = WaitKind::None;
    entry.running = true;
    entry.current.resume();
    entry.running = false;
    if (entry.root.done()) {
        entry.stopped = true;
    }
}

// Chooses the routines first and resumes them afterwards. A routine that waits again for the same
// kind is thus not resumed twice in one batch, and routines started meanwhile may grow m_routines.
void World::resume_waiting(WaitKind kind) {
    std::vector<RoutineEntry*> due;
    for (auto& e : m_routines) {
        if (e->stopped || e->wait != kind) {
            continue;
        }
        bool ready = false;
        switch (kind) {
        case WaitKind::NextFrame:
            // A wait begun in on_frame() of frame 7 is not ready in step 5 of that frame, but is
            // in frame 8.
            ready = e->since_frame < m_time.frame_count;
            break;
        case WaitKind::Seconds:
            // The frame test makes even a wait of 0 seconds last until the next frame.
            ready = e->since_frame < m_time.frame_count && m_time.since_start >= e->wake_at;
            break;
        case WaitKind::EndOfFrame:
            ready = true;
            break;
        case WaitKind::FixedStep:
            ready = e->since_fixed < m_fixed_count;
            break;
        case WaitKind::None:
            break;
        }
        if (ready) {
            due.push_back(e.get());
        }
    }
    for (RoutineEntry* e : due) {
        // An earlier routine of this batch may have stopped this one.
        if (!e->stopped && e->wait == kind) {
            resume_entry(*e);
        }
    }
    sweep_routines();
}

void World::sweep_routines() {
    // Entries are removed only when no routine is running, so that a batch being resumed
    // never holds a removed entry.
    bool any_running =
        std::any_of(m_routines.begin(), m_routines.end(), [](const auto& e) { return e->running; });
    if (any_running) {
        return;
    }
    std::erase_if(m_routines, [](const auto& e) { return e->stopped; });
}

// ---------------------------------------------------------------- screen, cameras, hits

void World::set_screen_size(int width, int height) {
    m_screen_width = std::max(width, 1);
    m_screen_height = std::max(height, 1);
}

std::vector<Camera*> World::cameras() {
    sort_registries();
    std::vector<Camera*> out;
    for (Camera* cam : m_cameras) {
        if (cam->active()) {
            out.push_back(cam);
        }
    }
    // Lowest depth first; a stable sort keeps cameras of equal depth in registry order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// Holds inactive components too, so callers must check active(). The reference shows later changes
// to the list.
const std::vector<Drawable>& World::drawables() {
    sort_registries();
    return m_drawables;
}

Result<void> World::read_pixels(Rect rect, Texture2D& into, int dx, int dy) {
    if (!m_services.renderer) {
        return fail("no renderer to read pixels from");
    }
    return m_services.renderer->read_pixels(m_active_target.get(), rect, into, dx, dy);
}

// Follows a ray along +z from the screen point and returns the nearest active box, treating boxes
// as axis-aligned. With a box centred at z 5 and 2 deep, a ray from z 0 hits the front at distance
// 4.
std::optional<RaycastHit> World::raycast(const Camera& camera, Vec2 screen, float max_distance) {
    Vec3 origin = camera.screen_to_world(screen);
    std::optional<RaycastHit> best;
    sort_registries();
    for (BoxCollider* box : m_colliders) {
        if (!box->active()) {
            continue;
        }
        Node& n = box->node();
        Vec3 p, s;
        n.world_transform(p, s);
        Vec3 centre = p + scale_by(s, box->center);
        // fabs keeps the half sizes positive under a mirrored, negative scale.
        Vec3 half{std::fabs(box->size.x * s.x) / 2, std::fabs(box->size.y * s.y) / 2,
                  std::fabs(box->size.z * s.z) / 2};
        if (origin.x < centre.x - half.x || origin.x > centre.x + half.x ||
            origin.y < centre.y - half.y || origin.y > centre.y + half.y) {
            continue;
        }
        float front = centre.z - half.z;
        float back = centre.z + half.z;
        if (back < origin.z) {
            continue; // behind the camera's near plane
        }
        // A ray that starts inside the box has distance 0.
        float distance = std::max(0.0f, front - origin.z);
        if (distance > max_distance) {
            continue;
        }
        // On equal distances the box found first stays.
        if (best && distance >= best->distance) {
            continue;
        }
        RaycastHit hit;
        hit.node = &n;
        hit.distance = distance;
        hit.point = {origin.x, origin.y, origin.z + distance};
        // Position across the box from 0 to 1: with centre 3 and half width 2, a ray at x 4 gives
        // (4 - 1) / 4 = 0.75. A box without width gives 0 instead of dividing by zero.
        hit.u = half.x > 0 ? (origin.x - (centre.x - half.x)) / (2 * half.x) : 0;
        hit.v = half.y > 0 ? (origin.y - (centre.y - half.y)) / (2 * half.y) : 0;
        best = hit;
    }
    return best;
}

// ---------------------------------------------------------------- registries

void World::register_component(Component& component) {
    // Puts the component in at most one list. DrawKind records the concrete type found here, which
    // hash_drawable() relies on for its casts.
    if (auto* cam = dynamic_cast<Camera*>(&component)) {
        m_cameras.push_back(cam);
    } else if (auto* box = dynamic_cast<BoxCollider*>(&component)) {
        m_colliders.push_back(box);
    } else if (dynamic_cast<SpriteRenderer*>(&component)) {
        m_drawables.push_back({DrawKind::Sprite, &component});
    } else if (dynamic_cast<TexturedQuad*>(&component)) {
        m_drawables.push_back({DrawKind::Quad, &component});
    } else if (dynamic_cast<TextLabel*>(&component)) {
        m_drawables.push_back({DrawKind::Label, &component});
    } else {
        return;
    }
    // Sorting waits until a list is read, so building a large scene does not sort once per
    // component.
    m_order_dirty = true;
}

// erase_if keeps the order of what remains, so no new sort is needed.
void World::unregister_destroyed() {
    auto gone = [](const Component* c) { return c->m_destroyed; };
    std::erase_if(m_cameras, gone);
    std::erase_if(m_colliders, gone);
    std::erase_if(m_drawables, [&](const Drawable& d) { return gone(d.component); });
}

namespace {

// A component's place in scene order: the sibling index of each node from the top (kept
// nodes before the scene's), then the component's index on its node.
// Sibling indices of nodes, each parent's children counted once: a node among ten thousand
// siblings would otherwise be looked for among them for every one of its components.
class SiblingIndex {
public:
    int of(const Node& n) {
        const Node* parent = n.parent();
        if (!parent) {
            return 0;
        }
        // The insert succeeds only the first time a parent is seen, so its children are numbered
        // once. The numbers hold only while the tree is unchanged, which is why each sort makes
        // its own SiblingIndex.
        if (m_counted.insert(parent).second) {
            int i = 0;
            for (const auto& child : parent->children()) {
                m_index[child.get()] = i++;
            }
        }
        const auto found = m_index.find(&n);
        return found == m_index.end() ? n.sibling_index() : found->second;
    }

private:
    std::unordered_set<const Node*> m_counted;
    std::unordered_map<const Node*, int> m_index;
};

std::vector<int> scene_place(const Component& component, const Node& kept_root,
                             const Node& scene_root, SiblingIndex& siblings) {
    std::vector<int> place;
    const Node* n = &component.node();
    const auto& list = n->components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &component) {
            place.push_back(static_cast<int>(i));
        }
    }
    if (n == &kept_root || n == &scene_root) {
        // Components on a root come before every node under it.
        place.push_back(-1);
        place.push_back(n == &kept_root ? 0 : 1);
    } else {
        for (; n->parent(); n = n->parent()) {
            place.push_back(siblings.of(*n));
        }
        place.push_back(siblings.of(*n));
        bool kept = false;
        for (const auto& child : kept_root.children()) {
            kept = kept || child.get() == n;
        }
        place.push_back(kept ? 0 : 1);
    }
    // Collected from the component outwards, then turned round so that comparing two places starts
    // at the root. Kept components begin with 0 and scene ones with 1.
    std::reverse(place.begin(), place.end());
    return place;
}

// Works out each place once beforehand, since a comparison that walked the tree would repeat that
// many times. Items with equal places keep their previous order.
template <typename T, typename Get>
void sort_in_scene_order(std::vector<T>& items, const Node& kept_root, const Node& scene_root,
                         Get component_of) {
    std::vector<std::pair<std::vector<int>, T>> keyed;
    keyed.reserve(items.size());
    SiblingIndex siblings;
    for (const T& item : items) {
        keyed.emplace_back(scene_place(*component_of(item), kept_root, scene_root, siblings), item);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = keyed[i].second;
    }
}

} // namespace

void World::sort_registries() {
    if (!m_order_dirty) {
        return;
    }
    m_order_dirty = false;
    const Node& kept = *m_kept_root;
    const Node& scene = *m_scene_root;
    sort_in_scene_order(m_cameras, kept, scene, [](Camera* c) { return c; });
    sort_in_scene_order(m_colliders, kept, scene, [](BoxCollider* c) { return c; });
    sort_in_scene_order(m_drawables, kept, scene, [](const Drawable& d) { return d.component; });
}

// ---------------------------------------------------------------- sleeping between frames

std::optional<double> World::next_frame_due() const {
    // Gives 0 when a frame is needed now, the real seconds until the earliest timed routine, or
    // none when nothing here needs one. Under OnChange, a frame that changed the picture asks for
    // another, until one leaves it unchanged.
    if (m_pending_load || (m_draw_policy == DrawPolicy::OnChange && m_draw_changed)) {
        return 0.0;
    }
    if ((m_input_source && m_input_source->busy()) || m_input.busy()) {
        return 0.0;
    }
    std::optional<double> due;
    for (const auto& e : m_routines) {
        if (e->stopped) {
            continue;
        }
        switch (e->wait) {
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:
            return 0.0;
        case WaitKind::Seconds:
            if (m_time.time_scale > 0) {
                // Scaled time turned into real time: waking at 12 with the clock at 10 and a
                // time_scale of 2 leaves 1 second. At scale 0 the clock stands still, so timed
                // routines set no due time.
                double left = std::max(0.0, (e->wake_at - m_time.since_start) / m_time.time_scale);
                due = due ? std::min(*due, left) : left;
            }
            break;
        case WaitKind::None:
            break;
        }
    }
    return due;
}

// Moves the clocks on without a frame, and does nothing when a frame is due now. A timed wait that
// has run out meanwhile is resumed by the next frame.
void World::pass_idle_time(double seconds) {
    if (seconds <= 0 || next_frame_due() == 0.0) {
        return;
    }
    m_time.unscaled_since_start += seconds;
    m_time.since_start += seconds * m_time.time_scale;
    // Keep the steps' phase: only whole steps are passed over, so the next frame runs the
    // steps it would have run after a short frame.
    const double step = m_time.fixed_step;
    if (step > 0 && m_fixed_time + step <= m_time.since_start) {
        // With a step of 0.02, a fixed time of 1.00 and the clock at 1.05, two steps are passed
        // over: the fixed time becomes 1.04 and 0.01 remains. No component or routine hears of the
        // skipped steps.
        m_fixed_time += std::floor((m_time.since_start - m_fixed_time) / step) * step;
    }
}

namespace {

// FNV-1a over the bytes of plain values.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ b[i]) * 1099511628211ull;
        }
    }
    template <typename T> void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        // The length goes in first, so that "ab" then "c" hashes differently from "a" then "bc".
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(const Vec3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const Vec2& v) { add(v.x), add(v.y); }
    // Hashes the id and applied version instead of the pixels, so edits count only once applied.
    void texture(const Texture2D* t) {
        if (!t) {
            add(std::uint64_t{0});
            return;
        }
        add(t->id()), add(t->applied_version()), add(t->width()), add(t->height());
        add(t->filter);
    }
};

} // namespace

namespace {

// A camera property that affects the picture has to be hashed here, or changing it will not cause
// a redraw under OnChange.
void hash_camera(Hasher& h, const Camera& cam) {
    h.add(cam.node().world_position());
    h.add(cam.orthographic_size), h.add(cam.viewport.x), h.add(cam.viewport.y);
    h.add(cam.viewport.width), h.add(cam.viewport.height);
    h.add(cam.layer_mask), h.add(cam.depth), h.add(cam.near_plane), h.add(cam.far_plane);
    h.add(cam.clear), h.add(cam.background);
    h.add(cam.target ? cam.target->id() : 0);
}

// The same rule holds for drawables: a drawn property left out here would change without a redraw.
void hash_drawable(Hasher& h, const Drawable& d) {
    const Component* c = d.component;
    const Node& n = c->node();
    h.add(d.kind), h.add(n.world_position()), h.add(n.world_scale()), h.add(n.layer);
    switch (d.kind) {
    case DrawKind::Sprite: {
        const auto* s = static_cast<const SpriteRenderer*>(c);
        h.texture(s->texture.get());
        h.add(s->render_texture ? s->render_texture->id() : 0);
        h.add(s->tint), h.add(s->size), h.add(s->sort_order), h.add(s->fill_method);
        h.add(s->fill_amount);
        break;
    }
    case DrawKind::Quad: {
        const auto* q = static_cast<const TexturedQuad*>(c);
        h.texture(q->material ? q->material->main_texture.get() : nullptr);
        h.add(q->material ? q->material->color : Color{});
        h.add(q->size), h.add(q->sort_order);
        break;
    }
    case DrawKind::Label: {
        const auto* t = static_cast<const TextLabel*>(c);
        h.add(t->text), h.add(t->font), h.add(t->char_size), h.add(t->scale);
        h.add(t->color), h.add(t->align), h.add(t->sort_order);
        break;
    }
    }
}

} // namespace

std::uint64_t World::draw_signature() {
    Hasher h;
    h.add(m_screen_width), h.add(m_screen_height);
    // cameras() also sorts the registries, so m_drawables can be read directly below.
    for (Camera* cam : cameras()) {
        hash_camera(h, *cam);
    }
    for (const Drawable& d : m_drawables) {
        // Inactive drawables are left out, so showing or hiding one changes the signature.
        if (d.component->active()) {
            hash_drawable(h, d);
        }
    }
    return h.h;
}

// Covers one camera and the active drawables on the layers it draws, so a change on another layer
// leaves it the same. The screen size is not part of it.
std::uint64_t World::camera_signature(const Camera& camera) {
    Hasher h;
    hash_camera(h, camera);
    for (const Drawable& d : drawables()) {
        if (d.component->active() && camera.draws_layer(d.component->node().layer)) {
            hash_drawable(h, d);
        }
    }
    return h.h;
}

} // namespace host
