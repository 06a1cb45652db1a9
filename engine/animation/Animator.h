#pragma once
// A rider's or enemy's animation controller as game code sees it: a store of named integer,
// float, bool and trigger parameters, a playback speed and a culling mode. It plays no clips; the
// visuals read the parameters.
//
// A parameter comes into being with its first Set and keeps that type: a Set of another type is
// refused with an error logged. Reading a parameter that was never set gives 0 or false.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/memory/PoolAllocator.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorCullingMode {
    AlwaysAnimate,        ///< animate on and off screen
    CullUpdateTransforms, ///< off screen, advance time but do not pose the model
    CullCompletely,       ///< off screen, do nothing at all
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class Animator : public Component {
public:
    /// Room for a model's parameters up front: the first time one is set in play must not allocate.
    static constexpr std::size_t PARAMETER_CAPACITY = 16;
    Animator() { _parameters.reserve(PARAMETER_CAPACITY); }

    /// The id of a parameter name: the same on every run and machine (32-bit FNV-1a of the
    /// name's bytes), so ids can be computed once into constants.
    static int StringToHash(std::string_view name);

    float speed = 1.0f; ///< playback rate, 1 = normal
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    /// A trigger stays set until it is reset or consumed (by the visuals, once they react).
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    /// True if the trigger was set, and clears it.
    bool ConsumeTrigger(int id);
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }

    bool HasParameter(int id) const;
    int ParameterCount() const { return static_cast<int>(_parameters.size()); }
    /// Changes of any parameter so far, so a visual can tell whether to look again.
    std::uint32_t Revision() const { return _revision; }

private:
    struct Parameter {
        int id;
        AnimatorParameterType type;
        float floatValue;
        int intValue; ///< ints; bools and triggers as 0 or 1
    };
    /// The parameter of that id and type, made if absent; null (error logged) on a type clash.
    Parameter* Writable(int id, AnimatorParameterType type);
    const Parameter* Find(int id) const;

    PooledVector<Parameter> _parameters;
    std::uint32_t _revision = 0;
};

} // namespace engine
