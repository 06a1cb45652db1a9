// The region builder's set-up of the reward game. The targets depend on the level number only:
// CreateRewardTargets draws under the level's own seed and puts the generator back afterwards.
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameOptions.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"
#include "level/RewardBallStand.h"
#include "level/RewardTarget.h"
#include "util/ShuffleUtils.h"

namespace {
/// Most targets a level shows (also the room the reused lists are made with).
constexpr int MAX_REWARD_TARGETS = 5;
/// Value of a lone target.
constexpr int SINGLE_TARGET_VALUE = 8;
/// Seconds per swing of a lone swinging target; a target that stands still has 0 or less.
constexpr float SINGLE_TARGET_SWING = 0.75f;
constexpr float NO_SWING = -1.0f;
/// Seconds between the starts of the targets' shrinking at the end of the game.
constexpr float REWARD_TARGET_HIDE_STAGGER = 0.1f;
} // namespace

void RegionManager::CreateRewardTargets(int level) {
    if (level < 1) {
        engine::Log::Error("CreateRewardTargets: level ", level, " is below 1");
        return;
    }
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(level);
    _rewardTargets.clear();
    _rewardTargets.reserve(MAX_REWARD_TARGETS);

    const int count = level == 1 ? MAX_REWARD_TARGETS : level % 5 + 1;
    // These run in this order: their draws follow each other.
    const std::vector<float>& angles = CalcTargetAngles(count);
    const std::vector<int>& values = CalcTargetValues(count);
    const std::vector<float>& distances = CalcTargetDistances(count);
    const std::vector<float>& durations = CalcTargetDurations(count, level);
    const engine::Vector3 stand = CalcRewardBallStandPosition();
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        RewardTarget* target = CreateRewardTarget(values[k], stand, angles[k], distances[k],
                                                  static_cast<float>(i) * GameOptions::REWARD_TARGET_UP_DELAY,
                                                  durations[k]);
        if (target) _rewardTargets.push_back(target);
    }
    engine::Random::SetState(saved);
}

const std::vector<float>& RegionManager::CalcTargetAngles(int count) {
    _targetAngles.clear();
    _targetAngles.reserve(MAX_REWARD_TARGETS);
    constexpr float range = GameOptions::REWARD_TARGET_ANGLE_RANGE;
    if (count == 1) {
        _targetAngles.push_back(engine::Random::Value() < 0.5f ? -range : range);
        return _targetAngles;
    }
    // Evenly from -range on the left to +range on the right.
    for (int i = 0; i < count; ++i)
        _targetAngles.push_back(range * 2.0f / static_cast<float>(count - 1) * static_cast<float>(i) - range);
    return _targetAngles;
}

const std::vector<int>& RegionManager::CalcTargetValues(int count) {
    _targetValues.clear();
    _targetValues.reserve(MAX_REWARD_TARGETS);
    switch (count) {
    case 1: _targetValues.push_back(SINGLE_TARGET_VALUE); return _targetValues;
    case 2:
        if (engine::Random::Value() < 0.5f)
            _targetValues.assign({4, 5});
        else
            _targetValues.assign({3, 6});
        break;
    case 3:
        if (engine::Random::Value() < 0.5f)
            _targetValues.assign({2, 2, 5});
        else
            _targetValues.assign({1, 3, 5});
        break;
    case 4:
        if (engine::Random::Value() < 0.5f)
            _targetValues.assign({1, 2, 3, 4});
        else
            _targetValues.assign({1, 1, 3, 5});
        break;
    case 5: _targetValues.assign({1, 1, 2, 2, 4}); break;
    default:
        engine::Log::Error("CalcTargetValues: ", count, " reward targets, expected 1 to ", MAX_REWARD_TARGETS);
        return _targetValues;
    }
    // Which angle gets which value is left to chance.
    ShuffleUtils::Shuffle(_targetValues);
    return _targetValues;
}

const std::vector<float>& RegionManager::CalcTargetDistances(int count) {
    _targetDistances.clear();
    _targetDistances.reserve(MAX_REWARD_TARGETS);
    if (count == 1) {
        _targetDistances.push_back(GameOptions::REWARD_TARGET_SINGLE_DISTANCE);
        return _targetDistances;
    }
    // The leftmost target is nearest, the rightmost farthest.
    for (int i = 0; i < count; ++i)
        _targetDistances.push_back(GameOptions::REWARD_TARGET_BASE_DISTANCE + static_cast<float>(i));
    return _targetDistances;
}

const std::vector<float>& RegionManager::CalcTargetDurations(int count, int level) {
    _targetDurations.clear();
    _targetDurations.reserve(MAX_REWARD_TARGETS);
    if (level < GameOptions::EASY_LEVEL_START_NUMBER) {
        _targetDurations.assign(static_cast<std::size_t>(count > 0 ? count : 0), NO_SWING);
        return _targetDurations;
    }
    if (count == 1) {
        _targetDurations.push_back(SINGLE_TARGET_SWING);
        return _targetDurations;
    }
    if (count == 2) {
        _targetDurations.assign({1.0f, 8.0f});
    } else {
        // One target stands still (0); the others take 1 to count - 1 seconds per sweep.
        for (int i = 0; i < count; ++i) _targetDurations.push_back(static_cast<float>(i));
    }
    ShuffleUtils::Shuffle(_targetDurations);
    return _targetDurations;
}

engine::Vector3 RegionManager::CalcRewardBallStandPosition() const {
    const GroundCell* last = LastCell();
    if (!last) {
        engine::Log::Error("CalcRewardBallStandPosition: no level has been built");
        return engine::Vector3::Zero();
    }
    // Near the last cell's far (Up) edge.
    return last->transform->Position() +
           engine::Vector3(0.0f, 0.0f, cellSize * GameOptions::REWARD_BALL_STAND_OFFSET);
}

RewardTarget* RegionManager::CreateRewardTarget(int coinScale, engine::Vector3 standPosition, float angle,
                                                float distance, float delay, float moveDuration) {
    const int index = coinScale - 1;
    if (index < 0 || index >= static_cast<int>(rewardTargetTemplates.size()) ||
        !rewardTargetTemplates[static_cast<std::size_t>(index)]) {
        engine::Log::Error("No reward target template for value ", coinScale);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(rewardTargetTemplates[static_cast<std::size_t>(index)],
                                                   standPosition, engine::Quaternion::Identity());
    auto* target = copy->GetComponent<RewardTarget>();
    if (!target) {
        engine::Log::Error("The reward target template for value ", coinScale, " has no RewardTarget");
        engine::Destroy(copy);
        return nullptr;
    }
    target->Show(angle, distance, delay, moveDuration);
    return target;
}

void RegionManager::CreateRewardBallStand() {
    if (!rewardBallStandTemplate) {
        engine::Log::Error("CreateRewardBallStand: no ball stand template");
        return;
    }
    const engine::Vector3 position = CalcRewardBallStandPosition();
    engine::GameObject* copy = engine::Instantiate(rewardBallStandTemplate);
    _rewardBallStand = copy->GetComponent<RewardBallStand>();
    if (!_rewardBallStand) {
        engine::Log::Error("The ball stand template has no RewardBallStand");
        engine::Destroy(copy);
        return;
    }
    _rewardBallStand->EnterScene(position);
}

void RegionManager::ClearRewardTargets() {
    // Whole targets shrink away one after another, REWARD_TARGET_HIDE_STAGGER seconds apart.
    for (std::size_t i = 0; i < _rewardTargets.size(); ++i)
        _rewardTargets[i]->Hide(static_cast<float>(i) * REWARD_TARGET_HIDE_STAGGER);
    _rewardTargets.clear();
}

void RegionManager::ClearRewardBallStand() {
    if (!_rewardBallStand) return;
    _rewardBallStand->ExitScene();
    _rewardBallStand = nullptr;
}

void RegionManager::RemoveRewardGame() {
    for (RewardTarget* target : _rewardTargets) engine::Destroy(target->gameObject);
    _rewardTargets.clear();
    ClearRewardBallStand();
}
