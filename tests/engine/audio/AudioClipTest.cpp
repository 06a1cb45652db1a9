// Clips made before their samples, as the game's sounds are while a worker synthesises them: a
// read waits for the samples and gets exactly what a clip made from them at once would hold, a
// failure to make them reaches the reader, and an open output is handed them on the first play.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace {

const std::vector<float> WAVE{0.0f, 0.5f, -0.25f, 1.5f, -2.0f, 0.001f};

TEST(AudioClipTest, APendingClipHoldsWhatTheWorkerMadeOnceItIsRead) {
    std::promise<std::vector<std::int16_t>> promise;
    const engine::AudioClip pending("Later", promise.get_future());
    std::thread worker([&promise] { promise.set_value(engine::AudioClip::Quantize(WAVE)); });
    const engine::AudioClip now("Now", WAVE);
    EXPECT_EQ(pending.Samples(), now.Samples()); // waits for the worker
    EXPECT_EQ(pending.SampleCount(), static_cast<int>(WAVE.size()));
    EXPECT_FLOAT_EQ(pending.Length(), now.Length());
    worker.join();
}

TEST(AudioClipTest, AFailureToMakeTheSamplesReachesTheReader) {
    std::promise<std::vector<std::int16_t>> promise;
    const engine::AudioClip pending("Broken", promise.get_future());
    promise.set_exception(std::make_exception_ptr(std::runtime_error("synthesis failed")));
    EXPECT_THROW(pending.Samples(), std::runtime_error);
}

TEST(AudioClipTest, BadClipsAreRefused) {
    std::promise<std::vector<std::int16_t>> promise;
    EXPECT_THROW(engine::AudioClip("Empty", std::vector<float>{}), std::invalid_argument);
    EXPECT_THROW(engine::AudioClip("Rate", WAVE, 0), std::invalid_argument);
    EXPECT_THROW(engine::AudioClip("Rate", promise.get_future(), 0), std::invalid_argument);
    EXPECT_THROW(engine::AudioClip("None", std::future<std::vector<std::int16_t>>{}), std::invalid_argument);
    EXPECT_THROW(engine::AudioClip::Quantize({}), std::invalid_argument);
}

TEST(AudioClipTest, AnOpenOutputIsHandedAPendingClipOnItsFirstPlay) {
    if (!engine::AudioDevice::Open()) GTEST_SKIP() << "no sound output could be opened";
    std::promise<std::vector<std::int16_t>> promise;
    const engine::AudioClip pending("Later", promise.get_future());
    promise.set_value(engine::AudioClip::Quantize(WAVE));
    EXPECT_NE(pending.BufferId(), 0u);
    EXPECT_EQ(pending.BufferId(), pending.BufferId()) << "handed once";
}

} // namespace
