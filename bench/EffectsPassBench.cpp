// The CPU side of drawing a frame's effects: the vertex arrays of 20 particle systems of 64
// particles, 30 trails of 64 points and 16 floating texts, as the effects pass builds them
// before handing them to OpenGL. Allocations per frame should be zero once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GLEffectsGeometry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int SYSTEMS = 20;
constexpr int PARTICLES = 64;
constexpr int TRAILS = 30;
constexpr int TRAIL_POINTS = 64;
constexpr int TEXTS = 16;

/// A fight seen from the game's camera angle: effects scattered over the cells in view.
struct EffectsScene {
    EffectsScene() {
        auto* cameraObject = engine::GameObject::Create("camera");
        cameraObject->transform->SetPosition({0, 14, -12});
        cameraObject->transform->SetEulerAngles({40, 0, 0});
        camera = cameraObject->AddComponent<engine::Camera>();

        for (int i = 0; i < SYSTEMS; ++i) {
            auto* system = engine::GameObject::Create("sparks")->AddComponent<engine::ParticleSystem>();
            system->transform->SetPosition({static_cast<float>(i % 5) * 3.0f - 6.0f, 0.5f, static_cast<float>(i / 5) * 3.0f});
            system->main.maxParticles = PARTICLES;
            system->main.startLifetime = 1000.0f;
            system->main.simulationSpace = i % 2 ? engine::ParticleSimulationSpace::World : engine::ParticleSimulationSpace::Local;
            system->emission.rateOverTime = 0.0f;
            system->emission.burstCount = PARTICLES;
            system->Play();
            system->Simulate(0.3f);
            systems.push_back(system);
        }
        for (int i = 0; i < TRAILS; ++i) {
            auto* trail = engine::GameObject::Create("shot")->AddComponent<engine::TrailRenderer>();
            trail->time = 1000.0f;
            trail->minVertexDistance = 0.0f;
            trails.push_back(trail);
        }
        // The trails record one point a frame as their shots curve across the cells.
        for (int frame = 0; frame < TRAIL_POINTS; ++frame) {
            for (int i = 0; i < TRAILS; ++i) {
                const float t = static_cast<float>(frame) * 0.15f;
                trails[static_cast<std::size_t>(i)]->transform->SetPosition(
                    {static_cast<float>(i % 6) * 2.0f - 6.0f + t, 1.0f + 0.2f * static_cast<float>(frame % 3), static_cast<float>(i / 6) * 2.0f + t * 0.5f});
            }
            runtime.Frame(1.0 / 60.0);
        }
        for (int i = 0; i < TEXTS; ++i) {
            auto* text = engine::GameObject::Create("coin units")->AddComponent<engine::TextRenderer>();
            text->transform->SetPosition({static_cast<float>(i % 4) * 3.0f - 4.5f, 1.5f, static_cast<float>(i / 4) * 3.0f});
            text->text = i % 2 ? "+" + std::to_string(i * 7) + " 金币" : "x" + std::to_string(i % 5 + 1);
            texts.push_back(text);
        }
    }

    void Build(engine::FontAtlas& font) {
        geometry.Begin(*camera);
        for (const engine::ParticleSystem* system : engine::ParticleSystem::EnabledSystems()) geometry.AddParticles(*system);
        for (const engine::TrailRenderer* trail : trails) geometry.AddTrail(*trail);
        for (const engine::TextRenderer* text : texts) geometry.AddText(*text, font);
        geometry.Finish();
    }

    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    std::vector<engine::ParticleSystem*> systems;
    std::vector<engine::TrailRenderer*> trails;
    std::vector<engine::TextRenderer*> texts;
    engine::GLEffectsGeometry geometry;
};

void BM_EffectsFrameVertices(benchmark::State& state) {
    EffectsScene scene;
    engine::FontAtlas font;
    scene.Build(font); // the first sight of each character rasterises it
    bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.Build(font);
        benchmark::DoNotOptimize(scene.geometry.Particles().data());
    }
    bench::ReportAllocations(state, allocations.Count());
    state.counters["particles"] = static_cast<double>(scene.geometry.Particles().size());
    state.counters["ribbonQuads"] = static_cast<double>(scene.geometry.RibbonVertices().size() / engine::GLEffectsGeometry::CORNERS);
    state.counters["glyphQuads"] = static_cast<double>(scene.geometry.TextVertices().size() / engine::GLEffectsGeometry::CORNERS);
}
BENCHMARK(BM_EffectsFrameVertices)->Unit(benchmark::kMicrosecond);

// What the first text of a run costs: finding and opening the font, then the printable ASCII
// and a few Chinese characters rasterised.
void BM_FontAtlasFirstText(benchmark::State& state) {
    for (auto _ : state) {
        engine::FontAtlas font;
        for (char32_t c = 0x20; c < 0x7F; ++c) font.GetGlyph(c);
        benchmark::DoNotOptimize(font.MeasureWidth("金币"));
    }
}
BENCHMARK(BM_FontAtlasFirstText)->Unit(benchmark::kMillisecond);

} // namespace
