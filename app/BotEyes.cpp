#include "app/BotEyes.h"

#include <cmath>

#include "actors/Attack.h"
#include "actors/ChargeControl.h"
#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Prefetch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/GameManager.h"
#include "game/Layers.h"
#include "level/Chest.h"
#include "level/Coin.h"
#include "level/GroundCell.h"
#include "level/LevelExitZone.h"
#include "level/RegionManager.h"
#include "level/RewardBall.h"
#include "level/RewardTarget.h"
#include "services/Internal/Ads/DummyNativeAds.h"
#include "ui/UIManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

/// An enemy this far below the ground's top is falling away, not standing: nothing to fight.
constexpr float FALLING_DEPTH = 2.0f;
/// The layer chests and the reward ball keep (they set none of their own).
constexpr int LOOSE_THINGS_LAYER = 0;
/// How many enemies or scene roots ahead of the one looked at the eyes start loading the next.
constexpr std::size_t LOOK_AHEAD = 8;

struct Projector {
    engine::Camera* camera;
    float width;
    float height;

    /// The screen point of a world point in front of the camera and inside the screen.
    bool OnScreen(Vector3 world, Vector2& screen) const {
        const Vector3 point = camera->WorldToScreenPoint(world);
        if (point.z <= 0.0f || point.x < 0.0f || point.y < 0.0f || point.x > width || point.y > height) return false;
        screen = {point.x, point.y};
        return true;
    }
};

/// A button of the ad overlay: whether it is drawn, and its centre.
bool SeeButton(const engine::UIButton* button, Vector2& centre) {
    if (!button || !button->gameObject->ActiveInHierarchy() || !button->IsInteractable()) return false;
    const auto* rect = button->gameObject->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    centre = rect->WorldRect().Center();
    return true;
}

void SeeAdOverlay(BotSight::AdOverlay& overlay) {
    overlay = {};
    using Velto::Mob::Internal::Ads::DummyNativeAds;
    const DummyNativeAds* ads = DummyNativeAds::Current();
    if (!ads || !ads->IsPopupAdShown()) return;
    overlay.shown = true;
    overlay.successShown = SeeButton(ads->Panel().successButton, overlay.successButton);
    overlay.okShown = SeeButton(ads->Panel().okButton, overlay.okButton);
}

void See(BotSight& sight, const Projector& eye, BotSight::Kind kind, Vector3 world, float size = 1.0f, int value = 0,
         bool boss = false) {
    Vector2 screen;
    if (!eye.OnScreen(world, screen)) return;
    sight.things.push_back({kind, screen, {world.x, world.z}, size, value, boss, {}});
}

/// What an attack reaches ahead of the hero: its volume's front edge (the volume placed on the
/// attack object, offset from the hero) and the dash it makes at that charge.
BotSight::Reach ReachOf(const Attack* attack, const engine::Transform* hero, float charge) {
    BotSight::Reach reach;
    if (!attack) return reach;
    float front = 0.0f;
    if (const engine::Collider* volume = attack->HitVolume()) {
        const float offset = Vector3::Dot(attack->transform->Position() - hero->Position(), hero->Forward());
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(volume))
            front = offset + box->Center().z + box->Size().z * 0.5f;
        else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(volume))
            front = offset + sphere->Center().z + sphere->Radius();
    }
    reach.volume = front;
    reach.withDash = front + attack->MoveDistanceForCharge(charge);
    reach.seconds = attack->attackDuration;
    return reach;
}

} // namespace

void BotEyes::Look(BotSight& sight) {
    sight.things.clear();
    sight.pathCells.clear();
    sight.heroSeen = false;
    sight.gameTime = engine::Time::GameTimeAsDouble();
    sight.screenSize = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // The interface as it is drawn: the tree laid out for this screen, each button where its rect
    // is and pressable when it is shown and takes presses.
    engine::Canvas::LayoutAll();
    SeeAdOverlay(sight.adOverlay);

    if (UIManager* ui = UIManager::instance) {
        const UIRevivePanel& panel = ui->RevivePanel();
        sight.shownLevel = ui->ShownLevel();
        sight.levelProgress = ui->LevelProgress();
        sight.coverShown = ui->IsCoverLayerShown();
        sight.revivePanelShown = panel.IsShown();
        sight.reviveButtonShown = panel.IsReviveButtonShown();
        sight.replayButtonReady = panel.IsReplayButtonInteractable();
        sight.reviveButton = panel.ReviveButtonRect().Center();
        sight.replayButton = panel.ReplayButtonRect().Center();
        const bool panelUp = ui->IsCenterPanelInteractable();
        const auto pressable = [panelUp](const UIUpgradeButton& button) {
            return panelUp && button.button && button.button->gameObject->ActiveInHierarchy() &&
                   button.button->IsInteractable();
        };
        sight.attackUpgrade = {ui->AttackUpgradeButtonRect().Center(), pressable(ui->attackUpgradeButton),
                               ui->attackUpgradeButton.Level()};
        sight.defenseUpgrade = {ui->DefenseUpgradeButtonRect().Center(), pressable(ui->defenseUpgradeButton),
                                ui->defenseUpgradeButton.Level()};
    }

    engine::Camera* camera = engine::Camera::Main();
    GameManager* game = GameManager::instance;
    if (!camera || !game || !game->player) return;
    const Projector eye{camera, sight.screenSize.x, sight.screenSize.y};

    Player* hero = game->player;
    const engine::Transform* heroRoot = hero->root ? hero->root : hero->transform;
    const Vector3 heroPosition = heroRoot->Position();
    sight.heroSeen = eye.OnScreen(heroPosition, sight.heroScreen);
    sight.heroGround = {heroPosition.x, heroPosition.z};
    sight.heroDown = hero->IsDead();
    sight.lightReach = ReachOf(hero->LightAttack(), heroRoot, 0.0f);
    const Vector3 forward = heroRoot->Forward();
    sight.heroForwardAngle = std::atan2(forward.x, forward.z) * 57.29578f;
    const ChargeControl* charge = hero->gameObject->GetComponent<ChargeControl>();
    sight.fullCharged = charge && charge->fullChargedParticles ? charge->fullChargedParticles->IsPlaying()
                                                               : charge && charge->State() == ChargeControl::ChargeState::FullCharged;

    if (EnemyManager* enemies = EnemyManager::instance) {
        // Hundreds of enemies wait along a long level, each a look at the enemy and at its
        // object: both are asked for ahead (the object's address is read from an enemy already
        // asked for), so that the looks do not wait on memory one by one.
        const std::vector<Enemy*>& crowd = enemies->CurrentEnemies();
        const std::size_t count = crowd.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 2 * LOOK_AHEAD < count) engine::PrefetchObject(crowd[i + 2 * LOOK_AHEAD]);
            if (i + LOOK_AHEAD < count) engine::PrefetchObject(crowd[i + LOOK_AHEAD]->gameObject);
            const Enemy* enemy = crowd[i];
            if (enemy->IsDead() || !enemy->gameObject->ActiveInHierarchy()) continue;
            if (enemy->transform->Position().y < -FALLING_DEPTH) continue;
            See(sight, eye, BotSight::Kind::Enemy, enemy->transform->Position(), enemy->Size(), 0, enemy->isBoss);
        }
    }

    if (RegionManager* region = RegionManager::instance) {
        sight.cellSize = region->cellSize;
        for (const GroundCell* cell : region->Cells()) {
            if (!cell->gameObject->ActiveInHierarchy()) continue;
            const Vector3 centre = cell->transform->Position();
            sight.pathCells.push_back({centre.x, centre.z});
        }
        // Targets are told apart by where they stand in the row, which is how their motion is seen.
        const std::vector<RewardTarget*>& targets = region->RewardTargets();
        if (sight.lastTargetPlaces.size() != targets.size()) sight.lastTargetPlaces.assign(targets.size(), {});
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const RewardTarget* target = targets[i];
            if (!target->target || !target->target->gameObject->ActiveInHierarchy() || target->IsBroken()) continue;
            const Vector3 place = target->target->Position();
            const std::size_t before = sight.things.size();
            See(sight, eye, BotSight::Kind::RewardTarget, place, 1.0f, target->coinMultiplier);
            BotSight::TargetPlace& last = sight.lastTargetPlaces[i];
            const Vector2 ground{place.x, place.z};
            if (sight.things.size() > before && last.seen) sight.things.back().motion = ground - last.ground;
            last = {ground, true};
        }
        // The exit is seen where its gate opens: the landing under the arrow.
        if (engine::GameObject* exit = region->LevelExit(); exit && exit->ActiveInHierarchy()) {
            const LevelExitZone* zone = exit->GetComponentInChildren<LevelExitZone>();
            See(sight, eye, BotSight::Kind::Exit, (zone ? zone->transform : exit->transform)->Position());
        }
    }

    // Loose things lie about as objects of their own: coins, chests and the ball once placed. The
    // layer tells them from the rest of the scene at a glance.
    const std::vector<engine::GameObject*>& roots = engine::Scene::Active()->Roots();
    const std::size_t rootCount = roots.size();
    for (std::size_t i = 0; i < rootCount; ++i) {
        if (i + LOOK_AHEAD < rootCount) engine::PrefetchObject(roots[i + LOOK_AHEAD]);
        engine::GameObject* root = roots[i];
        if (!root->ActiveInHierarchy()) continue;
        const int layer = root->Layer();
        if (layer == Layers::COIN) {
            const Coin* coin = root->GetComponent<Coin>();
            if (coin && !coin->IsBeingCollected())
                See(sight, eye, BotSight::Kind::Coin, root->transform->Position(), 0.5f);
            continue;
        }
        if (layer == Layers::ENEMY_PROJECTILE) {
            See(sight, eye, BotSight::Kind::EnemyShot, root->transform->Position(), 0.5f);
            continue;
        }
        if (layer != LOOSE_THINGS_LAYER) continue;
        if (const Chest* chest = root->GetComponent<Chest>()) {
            if (!chest->IsOpen()) See(sight, eye, BotSight::Kind::Chest, root->transform->Position(), 1.5f);
        } else if (const RewardBall* ball = root->GetComponent<RewardBall>()) {
            if (ball->IsActive()) See(sight, eye, BotSight::Kind::RewardBall, root->transform->Position(), 1.0f);
        }
    }
}
