/*
 * Keeps a model's parameters in a small list searched by id from the front. Setters go through
 * Writable, which finds or makes the entry and guards its type, and each accepted write raises the
 * revision; getters go through Find and add nothing. Names become ids through StringToHash.
 */
#include "engine/animation/Animator.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "integer";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes from 0x80 up positive, so the hash does not depend on whether char
        // is signed.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

const Animator::Parameter* Animator::Find(int id) const {
    for (const Parameter& parameter : _parameters)
        if (parameter.id == id) return &parameter;
    return nullptr;
}

Animator::Parameter* Animator::Writable(int id, AnimatorParameterType type) {
    for (Parameter& parameter : _parameters) {
        if (parameter.id != id) continue;
        if (parameter.type == type) return &parameter;
        Log::Error("Animator on '", gameObject->Name(), "': parameter ", id, " is a ", TypeName(parameter.type),
                   ", not a ", TypeName(type), "; the value is ignored");
        return nullptr;
    }
    // New entries start at zero. The returned pointer holds only until the list next reallocates,
    // so the setters use it at once.
    _parameters.push_back({id, type, 0.0f, 0});
    return &_parameters.back();
}

void Animator::SetInteger(int id, int value) {
    // The revision rises even when the value is unchanged; a refused write touches neither.
    if (Parameter* p = Writable(id, AnimatorParameterType::Int)) p->intValue = value, ++_revision;
}

int Animator::GetInteger(int id) const {
    const Parameter* p = Find(id);
    // A parameter of another type reads as 0, like an absent one, and logs nothing.
    return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Writable(id, AnimatorParameterType::Float)) p->floatValue = value, ++_revision;
}

float Animator::GetFloat(int id) const {
    const Parameter* p = Find(id);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Writable(id, AnimatorParameterType::Bool)) p->intValue = value ? 1 : 0, ++_revision;
}

bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id);
    return p && p->type == AnimatorParameterType::Bool && p->intValue != 0;
}

void Animator::SetTrigger(int id) {
    if (Parameter* p = Writable(id, AnimatorParameterType::Trigger)) p->intValue = 1, ++_revision;
}

void Animator::ResetTrigger(int id) {
    // Resetting a trigger that was never set creates it, so HasParameter is true afterwards.
    if (Parameter* p = Writable(id, AnimatorParameterType::Trigger)) p->intValue = 0, ++_revision;
}

bool Animator::GetTrigger(int id) const {
    const Parameter* p = Find(id);
    return p && p->type == AnimatorParameterType::Trigger && p->intValue != 0;
}

bool Animator::ConsumeTrigger(int id) {
    // Tested first, so that asking for an unset trigger neither creates it nor raises the
    // revision.
    if (!GetTrigger(id)) return false;
    ResetTrigger(id);
    return true;
}

bool Animator::HasParameter(int id) const { return Find(id) != nullptr; }

} // namespace engine
