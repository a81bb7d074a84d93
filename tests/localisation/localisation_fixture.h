#pragma once

// Worlds for the text providers: an in-memory settings store, the built-in resources (or a
// folder of test files) and a keyboard, with helpers to put labels into a scene.

#include "host/input.h"
#include "host/node.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/language_files.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace loc_test {

inline const std::filesystem::path k_resources = VINTARO_RESOURCES;

// A world whose only scene is made by the given builder, started at once.
class ProviderWorld {
public:
    explicit ProviderWorld(std::filesystem::path resources = k_resources)
        : m_settings(host::SettingsStore::open_in_memory()), m_resources(std::move(resources)) {}

    [[nodiscard]] host::SettingsStore& settings() { return *m_settings; }
    [[nodiscard]] host::World& world() { return *m_world; }

    void start(std::function<void(host::Node& root)> build) {
        host::Services services;
        services.settings = m_settings.get();
        services.resources = &m_resources;
        m_world = std::make_unique<host::World>(services);
        m_world->set_input_source(&m_input);
        m_world->register_scene("scene", [build](host::World&, host::Node& root) { build(root); });
        m_world->start("scene");
    }

    void frame() { m_world->frame(1.0f / 60); }
    void release_key(const std::string& name) {
        m_input.key_released(name);
        frame();
    }

private:
    std::unique_ptr<host::SettingsStore> m_settings;
    host::Resources m_resources;
    host::InputCollector m_input;
    std::unique_ptr<host::World> m_world;
};

// Adds `count` nodes with a text label each under `parent`.
inline std::vector<host::TextLabel*> add_labels(host::Node& parent, int count) {
    std::vector<host::TextLabel*> labels;
    for (int i = 0; i < count; ++i) {
        labels.push_back(
            &parent.add_child("Label" + std::to_string(i)).add_component<host::TextLabel>());
    }
    return labels;
}

// A fresh folder of resources under the temporary directory, removed at the end.
class TempResources {
public:
    TempResources() {
        static std::atomic<int> counter{0};
        m_root = std::filesystem::temp_directory_path() /
                 ("vintaro-loc-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_root);
    }
    ~TempResources() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
        app::clear_language_file_cache();
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }

    // Writes `content` as the resource `path` (without extension) in XML.
    void write(const std::string& path, std::string_view content) const {
        std::filesystem::path file = m_root / (path + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    }

private:
    std::filesystem::path m_root;
};

} // namespace loc_test
