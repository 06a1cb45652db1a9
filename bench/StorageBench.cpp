// The progress record's whole trip through the stored settings: what a focus loss (save) and a
// start-up (load) cost, without the disk.
#include "bench/AllocationCounter.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/Obfuscator.h"
#include "storage/PlayerData.h"
#include "storage/StorageUtility.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ProgressEnvelopeRoundTrip(benchmark::State& state) {
    engine::Prefs::Install(std::make_unique<engine::MemorySettingsStore>());
    PlayerData record;
    record.levelNumber = 128;
    record.coins = 987654;
    record.attackLevel = 12;
    record.defenseLevel = 9;
    record.selectedSkinId = 7;
    record.hasShownHints = true;

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        // Encode: record JSON, Base64, check, envelope JSON, stored.
        StorageUtility::SaveToPrefs(PlayerData::JSON_DATA_KEY, Obfuscator::Encode(record.ToJson()));
        // Decode: envelope parsed and checked, Base64 decoded, record parsed.
        std::optional<StorageData> envelope = StorageUtility::LoadFromPrefs(PlayerData::JSON_DATA_KEY);
        std::optional<PlayerData> loaded = PlayerData::FromJson(*Obfuscator::Decode(envelope->data));
        benchmark::DoNotOptimize(loaded);
        allocations += scope.Count();
        record.coins += loaded->levelNumber & 1;
    }
    state.SetItemsProcessed(state.iterations());
    bench::ReportAllocations(state, allocations);
    engine::Prefs::Install(nullptr);
}
BENCHMARK(BM_ProgressEnvelopeRoundTrip);

} // namespace
