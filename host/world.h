#pragma once

// The world: the loaded scene and the nodes kept across loads, time, this frame's input,
// the stepped routines, and the services of the host. One World runs one launch of the app.
//
// The frame, in this order (World::frame):
//   1. Take the platform's events into this frame's input state; run main-thread tasks.
//   2. Advance time (frame time x time scale); run the due fixed-rate steps (0.02 s of
//      scaled time each): the "fixed" notices, then the routines waiting for a step.
//   3. "started" for active components that have not started.
//   4. "frame" for every active component, in scene order (kept nodes first).
//   5. Resume routines waiting for the next frame or for elapsed seconds.
//   6. Render every camera. (A host that draws only on change, DrawPolicy::OnChange, skips
//      this when nothing drawn has changed since the last frame it drew.)
//   7. Resume routines waiting for the end of the frame.
//   8. Apply destroys, then a pending scene load.
//
// A window host that sleeps while nothing happens asks next_frame_due() when the next frame
// is needed and passes the time it slept over with pass_idle_time() before that frame.

#include "host/input.h"
#include "host/math.h"
#include "host/node.h"
#include "host/platform.h"
#include "host/result.h"
#include "host/routine.h"
#include "host/task_queue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class AudioService;
class BoxCollider;
class Camera;
class DataFolder;
class Renderer;
class RenderTexture;
class Resources;
class SettingsStore;
class Texture2D;

struct Time {
    double since_start = 0;          // scaled seconds since the launch
    double unscaled_since_start = 0; // real seconds since the launch
    float frame_time = 0;            // scaled seconds of this frame
    float unscaled_frame_time = 0;
    float time_scale = 1;
    float fixed_step = 0.02f;
    std::uint64_t frame_count = 0;
};

// What the host gives the world. The world does not own these.
struct Services {
    SettingsStore* settings = nullptr;
    DataFolder* data = nullptr;
    // What can be made again from the data (null when the launch keeps no cache).
    DataFolder* cache = nullptr;
    Resources* resources = nullptr;
    AudioService* audio = nullptr;
    Renderer* renderer = nullptr;
    PlatformServices platform;
};

using SceneBuilder = std::function<void(World& world, Node& root)>;

enum class LoadMode { Replace, Background };

// Progress of a scene load; done once the new scene has been built.
struct SceneLoad {
    std::string name;
    bool done = false;
    float progress = 0;
};

struct RaycastHit {
    Node* node = nullptr;
    float distance = 0;
    Vec3 point;
    float u = 0, v = 0; // where the ray met the collider, 0..1 across its box
};

// What a renderer component draws; the world keeps its renderers in a registry by kind.
enum class DrawKind { Sprite, Quad, Label };
struct Drawable {
    DrawKind kind;
    Component* component;
};

// Whether the world renders every frame (headless runs, tests) or only frames in which
// something drawn has changed (the window).
enum class DrawPolicy { EveryFrame, OnChange };

struct RoutineEntry {
    World* world = nullptr;
    Component* owner = nullptr;
    std::string name;
    Routine root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double wake_at = 0;
    std::uint64_t since_frame = 0;
    std::uint64_t since_fixed = 0;
    bool stopped = false;
    bool running = false;
};

class World {
public:
    explicit World(Services services, int screen_width = 540, int screen_height = 960);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // --- scenes
    void register_scene(const std::string& name, SceneBuilder builder);
    [[nodiscard]] bool has_scene(const std::string& name) const;
    // Builds the first scene now, before any frame.
    bool start(const std::string& scene);
    // Replace: the scene is swapped at the end of this frame. Background: built at the end
    // of the next frame; the returned progress tells when it is done.
    std::shared_ptr<SceneLoad> load_scene(const std::string& name,
                                          LoadMode mode = LoadMode::Replace);
    [[nodiscard]] const std::string& scene_name() const { return m_scene_name; }
    // The root of the loaded scene; its children are the scene's top nodes.
    [[nodiscard]] Node& scene_root() { return *m_scene_root; }
    [[nodiscard]] Node& kept_root() { return *m_kept_root; }
    // Moves a node to the nodes that survive scene loads.
    void keep_across_loads(Node& node);

    // Finds a node by name: active ones only (find) or any (find_any); kept nodes first.
    [[nodiscard]] Node* find(std::string_view name);
    [[nodiscard]] Node* find_any(std::string_view name);

    // --- the frame
    void frame(float frame_time);
    void set_input_source(InputCollector* collector) { m_input_source = collector; }
    [[nodiscard]] const InputState& input() const { return m_input; }
    [[nodiscard]] Time& time() { return m_time; }
    [[nodiscard]] const Time& time() const { return m_time; }
    // The host's pause notice: every active component hears it.
    void pause_notice(bool paused);
    // Delivers "destroyed" to every component, as at the end of the app.
    void shutdown();

    // --- sleeping between frames
    // When the next frame is needed, in real seconds from now: 0 when a routine waits for
    // the next frame, the end of a frame or a fixed-rate step, a scene load is pending, input
    // is pending or held, or the last frame changed what is drawn (under DrawPolicy::OnChange);
    // otherwise the time until the earliest wait for seconds is due; none when nothing waits.
    [[nodiscard]] std::optional<double> next_frame_due() const;
    // Passes over real seconds in which nothing was due, at once: scaled time moves on by
    // them (so a wait for seconds comes due as it would have), and the fixed-rate steps that
    // fell in them are passed over without running, since nothing waited for them. The next
    // frame then advances by its own, clamped, frame time. Does nothing while a frame is due.
    void pass_idle_time(double seconds);
    void set_draw_policy(DrawPolicy policy) { m_draw_policy = policy; }
    // Draws the next frame even when nothing has changed (the window was uncovered or resized).
    void request_redraw() { m_redraw_requested = true; }
    // Whether the last frame rendered.
    [[nodiscard]] bool drew_last_frame() const { return m_drew; }
    // A summary of everything that is drawn: active cameras and renderers, their places,
    // sizes, tints, textures with their applied versions, and texts. Equal summaries draw the
    // same pixels.
    [[nodiscard]] std::uint64_t draw_signature();
    // The same for what one camera draws: equal summaries draw the same pixels into its view.
    [[nodiscard]] std::uint64_t camera_signature(const Camera& camera);

    // --- screen and drawing
    [[nodiscard]] int screen_width() const { return m_screen_width; }
    [[nodiscard]] int screen_height() const { return m_screen_height; }
    void set_screen_size(int width, int height);
    [[nodiscard]] std::vector<Camera*> cameras(); // active, by ascending depth
    // Every renderer component not destroyed, in scene order (active or not).
    [[nodiscard]] const std::vector<Drawable>& drawables();
    void set_active_render_target(std::shared_ptr<RenderTexture> target) {
        m_active_target = std::move(target);
    }
    [[nodiscard]] const std::shared_ptr<RenderTexture>& active_render_target() const {
        return m_active_target;
    }
    // Reads pixels of the active render target (the screen when none) into a texture.
    Result<void> read_pixels(Rect rect, Texture2D& into, int dx, int dy);

    // --- hit tests: a ray from the camera's near plane through a screen point along +z,
    // against box colliders of active nodes, up to max_distance. Nearest wins; on a tie,
    // the node earlier in scene order.
    [[nodiscard]] std::optional<RaycastHit> raycast(const Camera& camera, Vec2 screen,
                                                    float max_distance);

    // --- services
    [[nodiscard]] Services& services() { return m_services; }
    [[nodiscard]] SettingsStore& settings() { return *m_services.settings; }
    [[nodiscard]] DataFolder& data() { return *m_services.data; }
    // Null when the launch keeps no cache.
    [[nodiscard]] DataFolder* cache() { return m_services.cache; }
    [[nodiscard]] Resources& resources() { return *m_services.resources; }
    [[nodiscard]] PlatformServices& platform() { return m_services.platform; }
    [[nodiscard]] TaskQueue& main_thread_queue() { return m_queue; }

    // The app asks to end (after this frame) and whether the screen stays awake.
    void request_quit() { m_quit_requested = true; }
    [[nodiscard]] bool quit_requested() const { return m_quit_requested; }
    bool keep_screen_awake = true;

    // --- used by nodes and components
    void node_created(Node& node);
    void component_attached(Component& component);
    void deliver_active_change(Node& node, bool was_active);
    void start_routine(Component& owner, std::string name, Routine routine);
    void stop_routines(Component& owner, std::string_view name);
    void stop_all_routines(Component& owner);
    [[nodiscard]] bool routine_running(const Component& owner, std::string_view name) const;
    void routine_waits(RoutineEntry& entry);
    void mark_destroy(Node& node);
    Node& copy_node(const Node& source, Node* parent);
    // A node moved in the tree: the registries are put back in scene order when next used.
    void order_changed() { m_order_dirty = true; }

private:
    void build_scene(const std::string& name);
    void destroy_tree(Node& node);
    void deliver_created(std::vector<Component*>& components);
    void run_fixed_steps();
    void resume_waiting(WaitKind kind);
    void resume_entry(RoutineEntry& entry);
    void sweep_routines();
    void apply_destroys();
    std::vector<Component*> active_components();
    void register_component(Component& component);
    void unregister_destroyed();
    void sort_registries();

    Services m_services;
    int m_screen_width;
    int m_screen_height;
    Time m_time;
    double m_fixed_time = 0;
    std::uint64_t m_fixed_count = 0;
    InputState m_input;
    InputCollector* m_input_source = nullptr;
    TaskQueue m_queue;

    std::map<std::string, SceneBuilder> m_builders;
    std::string m_scene_name;
    std::unique_ptr<Node> m_kept_root;
    std::unique_ptr<Node> m_scene_root;
    std::shared_ptr<SceneLoad> m_pending_load;
    std::uint64_t m_pending_load_frame = 0;
    bool m_in_frame = false;
    int m_building = 0;                      // inside a scene builder
    std::vector<Component*> m_created_queue; // components made while building
    std::vector<Node*> m_destroy_queue;

    std::vector<std::unique_ptr<RoutineEntry>> m_routines;

    // Registries of the components that hit tests, cameras and drawing look at, kept in
    // scene order (sorted again after nodes move or components are added).
    std::vector<Camera*> m_cameras;
    std::vector<BoxCollider*> m_colliders;
    std::vector<Drawable> m_drawables;
    bool m_order_dirty = false;

    DrawPolicy m_draw_policy = DrawPolicy::EveryFrame;
    std::uint64_t m_last_signature = 0;
    bool m_draw_changed = true;
    bool m_redraw_requested = true;
    bool m_drew = false;
    std::shared_ptr<RenderTexture> m_active_target;
    bool m_quit_requested = false;
    bool m_shut_down = false;
};

} // namespace host
