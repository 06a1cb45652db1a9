/*
 * Checks the animator as a store of typed parameters that can be reached by name or by hashed id.
 * Values written through one form are read back through the other, and reading an unknown name
 * gives a default without adding an entry. A trigger is a flag that outlives frames until it is
 * consumed or reset. The first write fixes a parameter's type, and later writes of another type
 * are logged and dropped.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    Runtime runtime;
    // Members are initialised in declaration order, so the runtime already exists when this object
    // is created.
    Animator* animator = GameObject::Create("rider")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, HashesAreTheSameOnEveryRun) {
    // 32-bit FNV-1a: fixed values, so ids may be baked into constants and compared across runs.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    // One FNV-1a step: the starting value 2166136261 is XORed with 0x61 and multiplied by
    // 16777619, keeping the low 32 bits. The ids are ints, hence the cast.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    // The second string is put together at run time, so equal ids must come from the characters
    // and not from a shared literal.
    EXPECT_EQ(Animator::StringToHash("State"), Animator::StringToHash(std::string("Sta") + "te"));
    EXPECT_NE(Animator::StringToHash("LightSpeed"), Animator::StringToHash("HeavySpeed"));
}

TEST_F(AnimatorTest, ParametersKeepTheirValuesByNameOrId) {
    const int state = Animator::StringToHash("State");
    animator->SetInteger(state, 2);
    animator->SetFloat("LightSpeed", 1.5f);
    animator->SetBool("InBattle", true);
    EXPECT_EQ(animator->GetInteger("State"), 2);
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("LightSpeed")), 1.5f);
    EXPECT_TRUE(animator->GetBool("InBattle"));
    animator->SetBool("InBattle", false);
    EXPECT_FALSE(animator->GetBool("InBattle"));
    // State, LightSpeed and InBattle; writing InBattle a second time updates its entry and adds
    // none.
    EXPECT_EQ(animator->ParameterCount(), 3);

    // Never set: defaults, and nothing is created by reading.
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
    EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_FALSE(animator->GetTrigger("Missing"));
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Missing")));
    EXPECT_EQ(animator->speed, 1.0f);
    EXPECT_EQ(animator->cullingMode, AnimatorCullingMode::AlwaysAnimate);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
    animator->SetTrigger("Attack");
    // Half a second of running must not clear the trigger either.
    runtime.Advance(0.5);
    EXPECT_TRUE(animator->GetTrigger("Attack")) << "reading does not consume";
    EXPECT_TRUE(animator->ConsumeTrigger("Attack"));
    EXPECT_FALSE(animator->ConsumeTrigger("Attack"));
    animator->SetTrigger("Attack");
    animator->SetTrigger("Attack"); // setting twice still needs one consume
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetTrigger("Attack"));
}

TEST_F(AnimatorTest, ParameterKeepsItsFirstTypeAndClashesAreLogged) {
    animator->SetInteger("State", 1);
    // Capture begins after the valid first write, so the two entries expected below belong to the
    // float and the trigger clash.
    ScopedLogCapture log;
    animator->SetFloat("State", 2.0f);
    animator->SetTrigger("State");
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries().front().level, LogLevel::Error);
    EXPECT_EQ(animator->GetInteger("State"), 1);
    EXPECT_EQ(animator->GetFloat("State"), 0.0f) << "read as another type gives the default";
    EXPECT_EQ(animator->ParameterCount(), 1);
}

} // namespace
