#include "presentation/SceneText.h"

#include "engine/log/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace {

float MessageAlpha(void* message) { return static_cast<engine::TextRenderer*>(message)->GetAlpha(); }
void SetMessageAlpha(void* message, float alpha) { static_cast<engine::TextRenderer*>(message)->SetAlpha(alpha); }

} // namespace

void SceneText::Awake() {
    _message = gameObject->GetComponentInChildren<engine::TextRenderer>(true);
    if (!_message) engine::Log::Error("SceneText '", gameObject->Name(), "' has no text to show");
}

void SceneText::ShowText(const std::string& text) {
    if (!_message) return;
    // A coin arriving while the last text still rises restarts it rather than letting two fades
    // and two rises fight over the same values.
    KillTweens();
    _message->text = text;
    _message->SetAlpha(0.0f);
    _fade = engine::Tween::To(_message, &MessageAlpha, &SetMessageAlpha, 1.0f, FADE_IN_DURATION).SetLink(gameObject);
    _rise = engine::Tween::MoveY(transform, transform->Position().y + RISE_HEIGHT, RISE_DURATION);
}

void SceneText::OnDisable() { KillTweens(); }

void SceneText::KillTweens() {
    _fade.Kill();
    _rise.Kill();
}
