// Visibility: the once-per-frame frustum pass over 500 renderers with the game's camera angle,
// standing still and with every object moving (a tenth crossing the screen edge each frame, so
// callbacks fire), and a whole headless frame with drawing to the null backend. Also the CPU
// particle step. Allocations per iteration should be zero once warm.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisibilityEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

class Counter : public engine::Component, public engine::VisibilityEvents {
public:
    int changes = 0;
    void OnBecameVisible() override { ++changes; }
    void OnBecameInvisible() override { ++changes; }
};

/// A camera looking 40 degrees down at a path of cells, and count boxes laid out along it, about
/// half of them on screen.
struct CellScene {
    explicit CellScene(int count) {
        auto* cameraObject = engine::GameObject::Create("camera");
        cameraObject->transform->SetPosition({0, 14, -12});
        cameraObject->transform->SetEulerAngles({40, 0, 0});
        cameraObject->AddComponent<engine::Camera>();
        const engine::Mesh* mesh = engine::MeshLibrary::Box({1, 1, 1});
        for (int i = 0; i < count; ++i) {
            auto* object = engine::GameObject::Create("thing");
            object->transform->SetPosition({static_cast<float>(i % 20) * 2.0f - 20.0f, 0.0f, static_cast<float>(i / 20) * 4.0f - 20.0f});
            object->AddComponent<Counter>();
            renderers.push_back(object->AddComponent<engine::MeshRenderer>(mesh));
        }
    }
    engine::Runtime runtime;
    engine::RenderSystem render{runtime};
    std::vector<engine::MeshRenderer*> renderers;
};

void BM_VisibilityPassStill(benchmark::State& state) {
    CellScene scene(static_cast<int>(state.range(0)));
    scene.render.UpdateVisibility();
    bench::AllocationScope allocations;
    for (auto _ : state) scene.render.UpdateVisibility();
    bench::ReportAllocations(state, allocations.Count());
    state.counters["visible"] = static_cast<double>(scene.render.VisibleRenderers().size());
}
BENCHMARK(BM_VisibilityPassStill)->Arg(500);

void BM_VisibilityPassMoving(benchmark::State& state) {
    CellScene scene(static_cast<int>(state.range(0)));
    scene.render.UpdateVisibility();
    bool out = false;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // Every object moves a little; every tenth jumps behind the camera and back in turn.
        out = !out;
        for (std::size_t i = 0; i < scene.renderers.size(); ++i) {
            engine::Transform* t = scene.renderers[i]->transform;
            engine::Vector3 p = t->Position();
            p.x += out ? 0.01f : -0.01f;
            if (i % 10 == 0) p.y = out ? -500.0f : 0.0f;
            t->SetPosition(p);
        }
        scene.render.UpdateVisibility();
    }
    bench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_VisibilityPassMoving)->Arg(500);

void BM_HeadlessFrameWithDraw(benchmark::State& state) {
    CellScene scene(static_cast<int>(state.range(0)));
    scene.runtime.Frame(1.0 / 60.0);
    bench::AllocationScope allocations;
    for (auto _ : state) scene.runtime.Frame(1.0 / 60.0);
    bench::ReportAllocations(state, allocations.Count());
    state.counters["submitted"] = scene.render.NullBackend().LastFrameSubmissions();
}
BENCHMARK(BM_HeadlessFrameWithDraw)->Arg(500);

void BM_ParticleStep(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < 20; ++i) {
        auto* system = engine::GameObject::Create("fx")->AddComponent<engine::ParticleSystem>();
        system->main.maxParticles = 64;
        system->main.startLifetime = 1.0f;
        system->emission.rateOverTime = 80.0f;
        system->main.gravityModifier = 0.5f;
        system->Play();
        systems.push_back(system);
    }
    for (int i = 0; i < 120; ++i)
        for (auto* system : systems) system->Simulate(1.0f / 60.0f);
    bench::AllocationScope allocations;
    for (auto _ : state)
        for (auto* system : systems) system->Simulate(1.0f / 60.0f);
    bench::ReportAllocations(state, allocations.Count());
    state.counters["particles"] = systems.front()->ParticleCount() * 20;
}
BENCHMARK(BM_ParticleStep);

} // namespace
