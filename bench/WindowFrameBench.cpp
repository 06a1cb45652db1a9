// Frames of level 10 in a fight, drawn in a real window (under Xvfb: software OpenGL), with the
// bot playing: the whole frame (game and drawing, finished on the GPU) per iteration, reported as
// the median and the 95th percentile over the iterations, with the draw calls of a frame. Vsync is
// off so the figures are the frame's own cost. Also: the time from nothing to the first drawn frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/BotSession.h"
#include "bench/AllocationCounter.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "storage/PlayerData.h"

namespace {

constexpr double FIGHT_STARTS_AFTER = 8.0; ///< game seconds of level 10 before the bot is among enemies

void BM_WindowFrameLevel10Fight(benchmark::State& state) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    std::unique_ptr<engine::GameWindow> window =
        engine::GameWindow::Open("Spin Brawl bench", engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);
    PlayerData::CreateDefaultData();
    engine::GLRenderBackend backend;
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    engine::Screen::SetResolution(width, height);
    backend.SetViewportSize(width, height);
    BotSession::Settings settings;
    settings.firstLevel = 10;
    settings.lastLevel = 10;
    BotSession session(settings);
    engine::RenderSystem::Current()->SetBackend(&backend);
    session.Step();
    glFinish();
    const double firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    window->SwapBuffers();
    while (engine::Time::GameTimeAsDouble() < FIGHT_STARTS_AFTER && !session.Finished()) {
        session.Step();
        window->SwapBuffers();
    }
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    double drawCalls = 0;
    double uiDrawCalls = 0;
    const int layoutsBefore = engine::Canvas::LayoutCount();
    double triangles = 0;
    double allocatingFrames = 0;
    double frameAllocations = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const std::uint64_t allocationsBefore = allocations.Count();
        session.Step();
        glFinish();
        const std::uint64_t allocationsMade = allocations.Count() - allocationsBefore;
        if (allocationsMade != 0) allocatingFrames += 1.0;
        frameAllocations += static_cast<double>(allocationsMade);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        drawCalls += backend.LastFrameDrawCalls();
        uiDrawCalls += backend.LastFrameUIDrawCalls();
        triangles += static_cast<double>(backend.LastFrameTriangles());
        window->SwapBuffers();
    }
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p95_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 95 / 100)];
        state.counters["draw_calls"] = drawCalls / static_cast<double>(frameMs.size());
        state.counters["ui_draw_calls"] = uiDrawCalls / static_cast<double>(frameMs.size());
        state.counters["ui_layouts"] = (engine::Canvas::LayoutCount() - layoutsBefore) / static_cast<double>(frameMs.size());
        state.counters["triangles"] = triangles / static_cast<double>(frameMs.size());
    }
    state.counters["first_frame_ms"] = firstFrameMs;
    // Frames in which the game or the backend asked the heap for memory (the driver's own C
    // allocations are not counted).
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["frame_allocations"] = frameAllocations; ///< made by all of those frames together
    engine::RenderSystem::Current()->SetBackend(nullptr);
}

} // namespace

BENCHMARK(BM_WindowFrameLevel10Fight)->Iterations(600)->Unit(benchmark::kMillisecond);
