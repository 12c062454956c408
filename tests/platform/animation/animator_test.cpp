/*
 * Checks an Animator as a store of named parameters. Bools, floats and integers hold what was last
 * set, while a trigger waits for the next late update, which clears it, counts it and signals
 * TriggerFired with its id. A parameter can be reached by name or by the number StringToHash gives
 * for it. Once parameters are declared, other names are refused with a logged error.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

TEST(Animator, FlagsKeepTheirValueAndNamesAndNumbersAgree) {
    SceneContext context;
    auto& animator = context.GetScene().CreateObject("character").AddComponent<Animator>();
    static const int Run = Animator::StringToHash("Run");
    EXPECT_EQ(Run, Animator::StringToHash("Run"));
    EXPECT_NE(Run, Animator::StringToHash("Take"));
    EXPECT_FALSE(animator.GetBool("Run"));
    // Written by number and read by name here, then the other way round below, so both keys must
    // lead to the same entry.
    animator.SetBool(Run, true);
    context.Step(3);
    EXPECT_TRUE(animator.GetBool("Run"));
    animator.SetBool("Run", false);
    EXPECT_FALSE(animator.GetBool(Run));
    animator.SetFloat("Speed", 0.5f);
    animator.SetInteger("Stage", 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Stage"), 2);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST(Animator, TriggerIsConsumedAtTheNextLateUpdate) {
    SceneContext context;
    auto& animator = context.GetScene().CreateObject("guard").AddComponent<Animator>();
    std::vector<int> fired;
    auto connection = animator.TriggerFired.Connect([&](int id) { fired.push_back(id); });
    context.Step();
    // A trigger that has not fired yet reports -1, which can't be mistaken for the 0.0 of one that
    // fired this frame.
    EXPECT_EQ(animator.TimeSinceTrigger("Attack"), -1.0);

    animator.SetTrigger("Attack");
    animator.SetTrigger("Attack");  // setting twice before it fires fires once
    EXPECT_TRUE(animator.GetTrigger("Attack"));
    // Setting only marks the trigger: the count and the signal wait for the step.
    EXPECT_EQ(animator.TriggerCount("Attack"), 0);
    context.Step();
    EXPECT_FALSE(animator.GetTrigger("Attack"));
    EXPECT_EQ(animator.TriggerCount("Attack"), 1);
    EXPECT_EQ(fired, std::vector<int>{Animator::StringToHash("Attack")});
    EXPECT_DOUBLE_EQ(animator.TimeSinceTrigger("Attack"), 0.0);
    context.Step(5);
    EXPECT_NEAR(animator.TimeSinceTrigger("Attack"), 0.1, 1e-9);

    animator.SetTrigger("Attack");
    // A reset before the late update withdraws the trigger, so the count stays at 1.
    animator.ResetTrigger("Attack");
    context.Step();
    EXPECT_EQ(animator.TriggerCount("Attack"), 1);
}

TEST(Animator, DisabledControllerKeepsItsTriggersWaiting) {
    SceneContext context;
    auto& animator = context.GetScene().CreateObject("guard").AddComponent<Animator>();
    animator.SetEnabled(false);
    animator.SetTrigger("Attack");
    // While the component is disabled nothing consumes the trigger, so it fires after enabling,
    // once.
    context.Step(2);
    EXPECT_TRUE(animator.GetTrigger("Attack"));
    animator.SetEnabled(true);
    context.Step();
    EXPECT_FALSE(animator.GetTrigger("Attack"));
    EXPECT_EQ(animator.TriggerCount("Attack"), 1);
}

TEST(Animator, DeclaredParametersStartAtTheirDefaultsAndRefuseOthers) {
    SceneContext context;
    auto& animator = context.GetScene().CreateObject("character").AddComponent<Animator>();
    // The third value is the starting value: Take begins true because of its 1, the other bools
    // begin false.
    animator.SetParameters({{"Run", AnimatorParameterType::Bool, 0},
                            {"Take", AnimatorParameterType::Bool, 1},
                            {"WakeUp", AnimatorParameterType::Bool, 0},
                            {"Attack", AnimatorParameterType::Trigger, 0}});
    EXPECT_TRUE(animator.GetBool("Take"));
    EXPECT_TRUE(animator.HasParameter("WakeUp"));
    // An undeclared name is not created by the write. The write and the read after it leave one
    // error in total.
    animator.SetBool("Rnu", true);
    EXPECT_FALSE(animator.GetBool("Rnu"));
    EXPECT_EQ(context.Logs().Errors(),
              std::vector<std::string>{"Animator on 'character': no parameter 'Rnu'"});
}
