#include "services/Internal/UI/UINoInternet.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UIText.h"

namespace Velto::Mob::Internal::UI {

namespace {

struct Tips {
    const char* headline;
    const char* hint;
};

Tips TipsFor(engine::SystemLanguage language) {
    switch (language) {
    case engine::SystemLanguage::ChineseSimplified: return {"貌似你没有网络啊亲~", "稍后连上网络再回来玩吧，等你呦~"};
    case engine::SystemLanguage::ChineseTraditional: return {"貌似你沒有網路啊親~", "稍後連上網路再回來玩吧，等你呦~"};
    case engine::SystemLanguage::Other: break;
    }
    return {"Oops, looks like you have no internet.", "Connect to the Internet and come back later, waiting for you~"};
}

} // namespace

void UINoInternet::SetTemplate(engine::Template screen) { s_template = std::move(screen); }

void UINoInternet::ShowUI() {
    if (IsShowingUI() || !s_template) return;
    engine::GameObject* screen = engine::Instantiate(s_template, engine::Vector3{}, engine::Quaternion::Identity());
    if (screen == nullptr) return;
    if (engine::Scene* scene = screen->GetScene()) scene->DontDestroyOnLoad(screen);
    s_instance = screen;
}

void UINoInternet::HideUIIfNeeds() {
    if (engine::GameObject* screen = Shown()) engine::Destroy(screen);
    s_instance.Reset();
}

bool UINoInternet::IsShowingUI() { return Shown() != nullptr; }

engine::GameObject* UINoInternet::Shown() {
    engine::GameObject* screen = s_instance.Get();
    return screen != nullptr && !screen->IsDestroying() ? screen : nullptr;
}

void UINoInternet::Reset() {
    s_template = {};
    s_instance.Reset();
}

void UINoInternet::Awake() {
    const Tips tips = TipsFor(engine::SystemLocale::Language());
    if (tips1) tips1->text = tips.headline;
    if (tips2) tips2->text = tips.hint;
    engine::Time::SetTimeScale(0.0f);
}

void UINoInternet::LateUpdate() {
    // The game scene sets its own time scale when it starts (and slow motion changes it): the
    // game stays frozen for as long as the screen is up.
    if (engine::Time::TimeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
}

void UINoInternet::OnDestroy() {
    // A screen hidden and shown again in one frame goes at the frame's end: the new one keeps the
    // game frozen.
    if (!IsShowingUI()) engine::Time::SetTimeScale(1.0f);
}

} // namespace Velto::Mob::Internal::UI
