#pragma once
// How failure messages and test lists show the engine's values, the game's enumerations and the
// cases of parameterised suites. Without a printer GoogleTest shows a value as its raw bytes,
// which include padding and addresses, so a case's printout (and the name the test runner gives
// it) changes from run to run. A test that compares or parameterises these types includes this.
#include <charconv>
#include <ostream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "game/EnemyType.h"
#include "game/ExplosionFX.h"
#include "game/FXStrength.h"
#include "game/FormationType.h"
#include "game/HapticLevel.h"
#include "game/HitStyle.h"
#include "level/GroundCellPath.h"
#include "services/Internal/Ads/AdSlots.h"
#include "services/Internal/Analytics/AnalyticsConfig.h"

namespace testutil {

/// An enumerator by its name; a value outside the enumeration as its type and number, so that a
/// corrupted value still shows what it is.
template <class E> void PrintEnumerator(const char* name, E value, const char* type, std::ostream* os) {
    if (name != nullptr && std::string(name) != "Unknown") {
        *os << name;
        return;
    }
    *os << type << '(' << static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)) << ')';
}

/// The shortest text that reads back as the same float: exact, unlike the stream's six digits,
/// yet 0.2f still shows as 0.2.
inline void PrintFloat(float value, std::ostream* os) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error == std::errc()) os->write(text, end - text);
    else *os << value;
}

/// Names a case of a parameterised suite by its `name` field (GoogleTest refuses names that are
/// empty, repeated in the suite or not made of letters, digits and underscores).
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

/// Names the two cases of a ::testing::Bool() suite.
inline auto OnOff(const char* whenTrue, const char* whenFalse) {
    return [whenTrue, whenFalse](const ::testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? whenTrue : whenFalse);
    };
}

} // namespace testutil

// Each enumerator's own name, as written in the code. A switch without a default, so that the
// compiler points here when an enumeration grows.
#define SPINBRAWL_ENUMERATOR(type, name) \
    case type::name: return #name;

namespace testutil::names {

inline const char* Of(FXStrength v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(FXStrength, Low)
        SPINBRAWL_ENUMERATOR(FXStrength, Medium)
        SPINBRAWL_ENUMERATOR(FXStrength, High)
        SPINBRAWL_ENUMERATOR(FXStrength, Max)
    }
    return nullptr;
}

inline const char* Of(HitStyle v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(HitStyle, Impact)
        SPINBRAWL_ENUMERATOR(HitStyle, Slash)
    }
    return nullptr;
}

inline const char* Of(HapticLevel v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(HapticLevel, Tiny)
        SPINBRAWL_ENUMERATOR(HapticLevel, Light)
        SPINBRAWL_ENUMERATOR(HapticLevel, Medium)
        SPINBRAWL_ENUMERATOR(HapticLevel, Heavy)
    }
    return nullptr;
}

inline const char* Of(ExplosionFX v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(ExplosionFX, Barrel)
        SPINBRAWL_ENUMERATOR(ExplosionFX, LionRoar)
        SPINBRAWL_ENUMERATOR(ExplosionFX, SmallFireball)
        SPINBRAWL_ENUMERATOR(ExplosionFX, BigFireball)
        SPINBRAWL_ENUMERATOR(ExplosionFX, Thunder)
        SPINBRAWL_ENUMERATOR(ExplosionFX, TotalCount)
    }
    return nullptr;
}

inline const char* Of(GroundCellPath v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(GroundCellPath, Up)
        SPINBRAWL_ENUMERATOR(GroundCellPath, Down)
        SPINBRAWL_ENUMERATOR(GroundCellPath, Left)
        SPINBRAWL_ENUMERATOR(GroundCellPath, Right)
    }
    return nullptr;
}

inline const char* Of(engine::ForceMode v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(engine::ForceMode, Force)
        SPINBRAWL_ENUMERATOR(engine::ForceMode, Impulse)
        SPINBRAWL_ENUMERATOR(engine::ForceMode, Acceleration)
        SPINBRAWL_ENUMERATOR(engine::ForceMode, VelocityChange)
    }
    return nullptr;
}

inline const char* Of(engine::LoopType v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(engine::LoopType, Restart)
        SPINBRAWL_ENUMERATOR(engine::LoopType, Yoyo)
        SPINBRAWL_ENUMERATOR(engine::LoopType, Incremental)
    }
    return nullptr;
}

inline const char* Of(engine::UpdateType v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(engine::UpdateType, Normal)
        SPINBRAWL_ENUMERATOR(engine::UpdateType, Fixed)
    }
    return nullptr;
}

inline const char* Of(engine::RotateMode v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(engine::RotateMode, Fast)
        SPINBRAWL_ENUMERATOR(engine::RotateMode, FastBeyond360)
    }
    return nullptr;
}

inline const char* Of(engine::SystemLanguage v) {
    switch (v) {
        SPINBRAWL_ENUMERATOR(engine::SystemLanguage, Other)
        SPINBRAWL_ENUMERATOR(engine::SystemLanguage, ChineseSimplified)
        SPINBRAWL_ENUMERATOR(engine::SystemLanguage, ChineseTraditional)
    }
    return nullptr;
}

inline const char* Of(engine::Ease v) {
    using engine::Ease;
    switch (v) {
        SPINBRAWL_ENUMERATOR(Ease, Unset)
        SPINBRAWL_ENUMERATOR(Ease, Linear)
        SPINBRAWL_ENUMERATOR(Ease, InSine)
        SPINBRAWL_ENUMERATOR(Ease, OutSine)
        SPINBRAWL_ENUMERATOR(Ease, InOutSine)
        SPINBRAWL_ENUMERATOR(Ease, InQuad)
        SPINBRAWL_ENUMERATOR(Ease, OutQuad)
        SPINBRAWL_ENUMERATOR(Ease, InOutQuad)
        SPINBRAWL_ENUMERATOR(Ease, InCubic)
        SPINBRAWL_ENUMERATOR(Ease, OutCubic)
        SPINBRAWL_ENUMERATOR(Ease, InOutCubic)
        SPINBRAWL_ENUMERATOR(Ease, InQuart)
        SPINBRAWL_ENUMERATOR(Ease, OutQuart)
        SPINBRAWL_ENUMERATOR(Ease, InOutQuart)
        SPINBRAWL_ENUMERATOR(Ease, InQuint)
        SPINBRAWL_ENUMERATOR(Ease, OutQuint)
        SPINBRAWL_ENUMERATOR(Ease, InOutQuint)
        SPINBRAWL_ENUMERATOR(Ease, InExpo)
        SPINBRAWL_ENUMERATOR(Ease, OutExpo)
        SPINBRAWL_ENUMERATOR(Ease, InOutExpo)
        SPINBRAWL_ENUMERATOR(Ease, InCirc)
        SPINBRAWL_ENUMERATOR(Ease, OutCirc)
        SPINBRAWL_ENUMERATOR(Ease, InOutCirc)
        SPINBRAWL_ENUMERATOR(Ease, InElastic)
        SPINBRAWL_ENUMERATOR(Ease, OutElastic)
        SPINBRAWL_ENUMERATOR(Ease, InOutElastic)
        SPINBRAWL_ENUMERATOR(Ease, InBack)
        SPINBRAWL_ENUMERATOR(Ease, OutBack)
        SPINBRAWL_ENUMERATOR(Ease, InOutBack)
        SPINBRAWL_ENUMERATOR(Ease, InBounce)
        SPINBRAWL_ENUMERATOR(Ease, OutBounce)
        SPINBRAWL_ENUMERATOR(Ease, InOutBounce)
    }
    return nullptr;
}

inline const char* Of(Velto::Mob::Internal::Ads::AdPosition v) {
    using Velto::Mob::Internal::Ads::AdPosition;
    switch (v) {
        SPINBRAWL_ENUMERATOR(AdPosition, Bottom)
        SPINBRAWL_ENUMERATOR(AdPosition, Top)
    }
    return nullptr;
}

inline const char* Of(Velto::Mob::Internal::Analytics::AnalyticsVendor v) {
    using Velto::Mob::Internal::Analytics::AnalyticsVendor;
    switch (v) {
        SPINBRAWL_ENUMERATOR(AnalyticsVendor, None)
        SPINBRAWL_ENUMERATOR(AnalyticsVendor, TalkingData)
        SPINBRAWL_ENUMERATOR(AnalyticsVendor, Umeng)
        SPINBRAWL_ENUMERATOR(AnalyticsVendor, DataRangers)
    }
    return nullptr;
}

// The game's own to-string functions, where it has them.
inline const char* Of(EnemyType v) { return ToString(v); }
inline const char* Of(FormationType v) { return ToString(v); }

} // namespace testutil::names

#undef SPINBRAWL_ENUMERATOR

// GoogleTest finds a PrintTo by argument-dependent lookup, so each one sits in the namespace of
// its type.
#define SPINBRAWL_PRINT_ENUM(type)                                                                  \
    inline void PrintTo(type value, std::ostream* os) {                                             \
        ::testutil::PrintEnumerator(::testutil::names::Of(value), value, #type, os);                \
    }

SPINBRAWL_PRINT_ENUM(FXStrength)
SPINBRAWL_PRINT_ENUM(HitStyle)
SPINBRAWL_PRINT_ENUM(HapticLevel)
SPINBRAWL_PRINT_ENUM(ExplosionFX)
SPINBRAWL_PRINT_ENUM(GroundCellPath)
SPINBRAWL_PRINT_ENUM(EnemyType)
SPINBRAWL_PRINT_ENUM(FormationType)

namespace engine {

SPINBRAWL_PRINT_ENUM(ForceMode)
SPINBRAWL_PRINT_ENUM(LoopType)
SPINBRAWL_PRINT_ENUM(UpdateType)
SPINBRAWL_PRINT_ENUM(RotateMode)
SPINBRAWL_PRINT_ENUM(SystemLanguage)
SPINBRAWL_PRINT_ENUM(Ease)

inline void PrintTo(Vector2 v, std::ostream* os) {
    *os << '(';
    testutil::PrintFloat(v.x, os);
    *os << ", ";
    testutil::PrintFloat(v.y, os);
    *os << ')';
}

inline void PrintTo(Vector2Int v, std::ostream* os) { *os << '(' << v.x << ", " << v.y << ')'; }

inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << '(';
    testutil::PrintFloat(v.x, os);
    *os << ", ";
    testutil::PrintFloat(v.y, os);
    *os << ", ";
    testutil::PrintFloat(v.z, os);
    *os << ')';
}

inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << "(x ";
    testutil::PrintFloat(q.x, os);
    *os << ", y ";
    testutil::PrintFloat(q.y, os);
    *os << ", z ";
    testutil::PrintFloat(q.z, os);
    *os << ", w ";
    testutil::PrintFloat(q.w, os);
    *os << ')';
}

inline void PrintTo(Color c, std::ostream* os) {
    *os << "RGBA(";
    testutil::PrintFloat(c.r, os);
    *os << ", ";
    testutil::PrintFloat(c.g, os);
    *os << ", ";
    testutil::PrintFloat(c.b, os);
    *os << ", ";
    testutil::PrintFloat(c.a, os);
    *os << ')';
}

} // namespace engine

namespace Velto::Mob::Internal::Ads {
SPINBRAWL_PRINT_ENUM(AdPosition)
} // namespace Velto::Mob::Internal::Ads

namespace Velto::Mob::Internal::Analytics {
SPINBRAWL_PRINT_ENUM(AnalyticsVendor)
} // namespace Velto::Mob::Internal::Analytics

#undef SPINBRAWL_PRINT_ENUM
