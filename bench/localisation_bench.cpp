// Cost of one text lookup (`VratiMiTekst`) of the main text provider: with the parsed file
// kept (what the app does), and with the file read and parsed again on every lookup; of
// applying a language to a main scene's worth of labels; and of shaping the Arabic about text.
// Run with --benchmark_repetitions=5 and read the medians.

#include "host/arabic_shaper.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/language_files.h"
#include "localisation/xml_parser.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path k_resources =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "resources";

// A world whose scene holds one main provider with `labels` labels mapped to entries 0..138.
struct Scene {
    std::unique_ptr<host::SettingsStore> settings = host::SettingsStore::open_in_memory();
    host::Resources resources{k_resources};
    std::unique_ptr<host::World> world;
    app::xmlParser* parser = nullptr;

    bool ready = false;

    Scene(const char* language, int labels) {
        if (!std::filesystem::exists(k_resources / "Lokalizacija" /
                                     (std::string(language) + ".xml"))) {
            return;
        }
        ready = true;
        settings->set_string("jezik", language);
        host::Services services;
        services.settings = settings.get();
        services.resources = &resources;
        world = std::make_unique<host::World>(services);
        world->register_scene("main", [this, labels](host::World&, host::Node& root) {
            parser = &root.add_child("Parser").add_component<app::xmlParser>();
            for (int i = 0; i < labels; ++i) {
                auto& label = root.add_child("Label").add_component<host::TextLabel>();
                parser->Tekstovi.push_back(&label);
                parser->brojkeZaTekstove.push_back(i % 139);
            }
        });
        world->start("main");
    }
};

void bm_lookup_cached(benchmark::State& state, const char* language) {
    Scene scene(language, 0);
    if (!scene.ready) {
        state.SkipWithError("language file missing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.parser->VratiMiTekst(103));
    }
}

void bm_lookup_parsed_every_time(benchmark::State& state, const char* language) {
    Scene scene(language, 0);
    if (!scene.ready) {
        state.SkipWithError("language file missing");
        return;
    }
    for (auto _ : state) {
        app::clear_language_file_cache();
        benchmark::DoNotOptimize(scene.parser->VratiMiTekst(103));
    }
}

void bm_scale_lookup(benchmark::State& state) {
    Scene scene("Engleski", 0);
    if (!scene.ready) {
        state.SkipWithError("language file missing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.parser->VratiMiVelicinu(103));
    }
}

// The main scene maps 222 labels.
void bm_apply_language(benchmark::State& state, const char* language) {
    Scene scene(language, 222);
    if (!scene.ready) {
        state.SkipWithError("language file missing");
        return;
    }
    for (auto _ : state) {
        scene.parser->PromeniJezik();
    }
}

void bm_shape_about_text(benchmark::State& state) {
    Scene scene("Arapski", 0);
    if (!scene.ready) {
        state.SkipWithError("language file missing");
        return;
    }
    host::Resources resources(k_resources);
    app::TextLookup lookup(&resources, scene.settings.get(), app::TextSet::Main, "bench");
    std::string about = lookup.entry(94).text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(host::shape_arabic(about));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * about.size()));
}

BENCHMARK_CAPTURE(bm_lookup_cached, english, "Engleski");
BENCHMARK_CAPTURE(bm_lookup_cached, arabic, "Arapski");
BENCHMARK_CAPTURE(bm_lookup_parsed_every_time, english, "Engleski");
BENCHMARK(bm_scale_lookup);
BENCHMARK_CAPTURE(bm_apply_language, english, "Engleski");
BENCHMARK_CAPTURE(bm_apply_language, arabic, "Arapski");
BENCHMARK(bm_shape_about_text);

} // namespace

BENCHMARK_MAIN();
