/*
 * Drives animators through small hand-built controllers and checks their states, blends,
 * parameters and clip events. The fixture puts a message-recording component and an animator on
 * one object; tests then advance time either through world ticks, which run the animation system,
 * or by stepping one animator directly. The recorded calls show which events fired and in what
 * order. Several tests let an event handler destroy objects, switch states or throw, to check that
 * the running pass copes with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/AnimationSystem.h"
#include "platform/engine/Animator.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// Records every message it receives as "<method>" or "<method>:<argument>", and runs an optional
// action for one method.
class Receiver : public Component {
 public:
  explicit Receiver(std::vector<std::string> methods) {
    for (const std::string& method : methods) {
      // The method name is captured by value because the loop's variable is gone when the message
      // arrives.
      RegisterMessage(method, [this, method](const MessageArg& arg) {
        calls.push_back(arg.empty() ? method : method + ":" + arg);
        // Both records are made before the action runs, so a message is noted even if its action
        // throws or destroys objects.
        if (journal != nullptr) journal->push_back(calls.back());
        if (method == actionOn && action) action();
      });
    }
  }
  // Dies with the receiver, so tests that destroy the object read the journal instead.
  std::vector<std::string> calls;
  std::vector<std::string>* journal = nullptr;  // outlives the receiver
  std::string actionOn;
  std::function<void()> action;
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

// Length and event times are in seconds, so an event whose time equals the length fires at the
// clip's end.
AnimatorState State(std::string name, float length, bool loop = false,
                    std::vector<AnimationEvent> events = {}) {
  return {std::move(name), length, loop, 1.0f, std::move(events)};
}

// A transition; exitTime < 0 means none.
AnimatorTransition Transition(std::string from, std::string to,
                              std::vector<AnimatorCondition> conditions, float exitTime = -1.0f) {
  AnimatorTransition transition;
  transition.from = std::move(from);
  transition.to = std::move(to);
  transition.conditions = std::move(conditions);
  // Zero counts as a real exit time. The value is a fraction of the clip, so 1 means its end.
  transition.hasExitTime = exitTime >= 0.0f;
  transition.exitTime = exitTime;
  return transition;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // An object with an animator running `controller` and a receiver of `methods`.
  Animator& Make(AnimatorController controller, std::vector<std::string> methods = {},
                 const std::string& name = "o") {
    // Each call points `receiver` at the newest object, so a test with two animators must save the
    // first pointer before making the second. The controller is set before any tick or step runs.
    GameObject& object = w->CreateGameObject(name);
    receiver = &object.AddComponent<Receiver>(std::move(methods));
    Animator& animator = object.AddComponent<Animator>();
    animator.controller = std::move(controller);
    return animator;
  }

  test::TestWorld w;
  Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, ClipEndEventCallsTheMethodByNameOncePerPass) {
  Animator& anim = Make({{State("Idle", 1.0f, true),
                          State("Show", 0.5f, false, {{0.5f, "OnShowAnimationFinished", ""}})}},
                        {"OnShowAnimationFinished"});
  ASSERT_TRUE(anim.Play("Show"));
  // 24 * 0.02 = 0.48 s, one step short of the clip's end.
  w.Tick(0.02, 24);
  EXPECT_TRUE(receiver->calls.empty());
  w.Tick(0.02);  // 25 steps of 0.02 s in floats end the 0.5 s clip
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"OnShowAnimationFinished"});
  EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.0f);
  // Another second passes, but a clip that does not loop stays at its end and must not report it
  // again.
  w.Tick(0.02, 50);
  EXPECT_EQ(receiver->calls.size(), 1u);

  anim.Play("Show");  // a new pass reports its end again
  // 0.6 s runs past the 0.5 s end, adding exactly one call.
  w.Tick(0.1, 6);
  EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOnEveryLoopInTimeOrderWithArguments) {
  // Listed out of order; the start event fires on entry and at every loop's start.
  Animator& anim =
      Make({{State("Run", 0.25f, true,
                   {{0.25f, "Step", "end"}, {0.0f, "Step", "start"}, {0.1f, "Step", "mid"}})}},
           {"Step"});
  anim.Step(0.05f);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"Step:start"});
  anim.Step(0.2f);
  // The steps add up to 0.85 s, or 3.4 loops of 0.25 s. The fourth loop's "mid" falls right at the
  // end of this step (0.75 + 0.1) and still has to fire, which makes eleven calls in all.
  anim.Step(0.6f);  // one long step runs through more than two loops
  EXPECT_EQ(receiver->calls,
            (std::vector<std::string>{"Step:start", "Step:mid", "Step:end", "Step:start",
                                      "Step:mid", "Step:end", "Step:start", "Step:mid", "Step:end",
                                      "Step:start", "Step:mid"}));
  // Whole loops stay in the value: 0.85 / 0.25 = 3.4, not 0.4.
  EXPECT_NEAR(anim.normalizedTime(), 3.4f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerEntersStateAndExitTimeReturnsToIdleAtTheClipEnd) {
  // The first transition names no source state, yet Idle takes it. The second has no condition and
  // waits only for the end of Happy's clip.
  AnimatorController controller(
      {State("Idle", 1.0f, true), State("Happy", 0.5f, false, {{0.5f, "OnAnimationFinished", ""}})},
      {Transition("", "Happy", {{"Happy", AnimatorConditionMode::If, 0.0f}}),
       Transition("Happy", "Idle", {}, 1.0f)});
  Animator& anim = Make(std::move(controller), {"OnAnimationFinished"});
  w.Tick(0.1);
  EXPECT_TRUE(anim.IsInState("Idle"));

  // No transition reads this integer; it is set to show that consuming a trigger leaves other
  // parameters alone.
  anim.SetInteger("Animation", 1);
  anim.SetTrigger("Happy");
  EXPECT_TRUE(anim.IsTriggerSet("Happy"));
  // The tick that enters Happy leaves its clip at 0, so the end comes five ticks later, not four.
  w.Tick(0.1);
  EXPECT_TRUE(anim.IsInState("Happy"));
  EXPECT_FALSE(anim.IsTriggerSet("Happy")) << "the transition consumes its trigger";
  EXPECT_EQ(anim.GetInteger("Animation"), 1);

  w.Tick(0.1, 4);
  EXPECT_TRUE(anim.IsInState("Happy"));
  EXPECT_TRUE(receiver->calls.empty());
  // At 0.5 s the end event fires and the exit transition is taken within the same tick.
  w.Tick(0.1);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"OnAnimationFinished"});
  EXPECT_TRUE(anim.IsInState("Idle"));
  w.Tick(0.1, 20);
  EXPECT_TRUE(anim.IsInState("Idle")) << "no trigger, no second reaction";
  EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
  Animator& anim =
      Make({{State("Idle", 1.0f, true), State("Jump", 1.0f)},
            {Transition("Idle", "Jump", {{"Jump", AnimatorConditionMode::If, 0.0f}}, 1.0f)}});
  // The transition needs both its trigger and its exit time. The trigger is set at once but has to
  // survive ten ticks, until the 1 s clip has run through, while no transition ever reads
  // "Unused".
  anim.SetTrigger("Jump");
  anim.SetTrigger("Unused");
  w.Tick(0.1, 5);
  EXPECT_TRUE(anim.IsInState("Idle")) << "waits for the exit time";
  EXPECT_TRUE(anim.IsTriggerSet("Jump"));
  w.Tick(0.1, 5);
  EXPECT_TRUE(anim.IsInState("Jump"));
  EXPECT_FALSE(anim.IsTriggerSet("Jump"));
  EXPECT_TRUE(anim.IsTriggerSet("Unused"));
  anim.ResetTrigger("Unused");
  EXPECT_FALSE(anim.IsTriggerSet("Unused"));
}

// One row of the condition table: `set` prepares parameter "p", and `transitions` tells whether a
// single step must then move from A to B.
struct ConditionCase {
  AnimatorConditionMode mode;
  float threshold;
  std::function<void(Animator&)> set;
  bool transitions;
};

TEST_F(AnimatorTest, ConditionModesCompareParameters) {
  // The rows include the edges: a bool that was never set counts as false, and Greater is strict,
  // so 0.5 does not pass a threshold of 0.5.
  const std::vector<ConditionCase> cases = {
      {AnimatorConditionMode::If, 0, [](Animator& a) { a.SetBool("p", true); }, true},
      {AnimatorConditionMode::If, 0, [](Animator& a) { a.SetBool("p", false); }, false},
      {AnimatorConditionMode::If, 0, [](Animator&) {}, false},
      {AnimatorConditionMode::IfNot, 0, [](Animator& a) { a.SetBool("p", false); }, true},
      {AnimatorConditionMode::IfNot, 0, [](Animator& a) { a.SetBool("p", true); }, false},
      {AnimatorConditionMode::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
      {AnimatorConditionMode::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
      {AnimatorConditionMode::Less, 0.5f, [](Animator& a) { a.SetFloat("p", 0.4f); }, true},
      {AnimatorConditionMode::Equals, 3, [](Animator& a) { a.SetInteger("p", 3); }, true},
      {AnimatorConditionMode::Equals, 3, [](Animator& a) { a.SetInteger("p", 2); }, false},
      {AnimatorConditionMode::NotEqual, 3, [](Animator& a) { a.SetInteger("p", 2); }, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // A new object for each row keeps parameters from leaking into the next.
    Animator& anim = Make({{State("A", 1.0f, true), State("B", 1.0f, true)},
                           {Transition("A", "B", {{"p", cases[i].mode, cases[i].threshold}})}});
    cases[i].set(anim);
    anim.Step(0.1f);
    EXPECT_EQ(anim.IsInState("B"), cases[i].transitions) << "case " << i;
  }
}

TEST_F(AnimatorTest, CrossFadeMakesTheTargetCurrentAtOnceAndTracksTheBlend) {
  Animator& anim =
      Make({{State("Run", 0.2f, true, {{0.1f, "RunStep", ""}}), State("Idle", 1.0f, true)}},
           {"RunStep"});
  // Stops before RunStep at 0.1 s. Had Run kept firing during the fade, the next 0.25 s would have
  // reached that event.
  anim.Step(0.05f);
  ASSERT_TRUE(anim.CrossFade("Idle", 0.5f));
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_TRUE(anim.isInTransition());
  EXPECT_EQ(anim.previousStateName(), "Run");
  // The weight belongs to the target state, so it starts at 0 and reaches 1 when the fade is over.
  EXPECT_FLOAT_EQ(anim.blendWeight(), 0.0f);
  // Half of the 0.5 s fade: 0.25 / 0.5 = 0.5.
  anim.Step(0.25f);
  EXPECT_NEAR(anim.blendWeight(), 0.5f, 1e-5f);
  EXPECT_TRUE(receiver->calls.empty()) << "a state fading out fires no events";
  anim.Step(0.25f);
  EXPECT_FALSE(anim.isInTransition());
  EXPECT_FLOAT_EQ(anim.blendWeight(), 1.0f);
  // Idle's own time runs from the start of the fade, so 0.5 s of its 1 s clip has passed.
  EXPECT_NEAR(anim.normalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, ScaledAnimatorsFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
  const AnimatorController controller({State("Show", 0.5f, false, {{0.5f, "Done", ""}})});
  Animator& scaled = Make(controller, {"Done"}, "scaled");
  // The next Make replaces `receiver`.
  Receiver* scaledReceiver = receiver;
  Animator& unscaled = Make(controller, {"Done"}, "unscaled");
  unscaled.updateMode = AnimatorUpdateMode::Unscaled;
  w->time().SetTimeScale(0.0f);
  // One second of real time: the unscaled clip ends after half of it, while the scaled one sees no
  // time at all.
  w.Tick(0.1, 10);
  EXPECT_FLOAT_EQ(scaled.normalizedTime(), 0.0f);
  EXPECT_TRUE(scaledReceiver->calls.empty());
  EXPECT_FLOAT_EQ(unscaled.normalizedTime(), 1.0f);
  EXPECT_EQ(receiver->calls.size(), 1u);

  w->time().SetTimeScale(2.0f);
  scaled.speed = 0.5f;  // 2 x 0.5: game time at half speed covers the clip in 0.5 s
  w.Tick(0.1, 5);
  EXPECT_EQ(scaledReceiver->calls.size(), 1u);
}

TEST_F(AnimatorTest, AnAnimatorWhoseEventDestroysItsObjectStopsAtOnce) {
  Animator& anim =
      Make({{State("Die", 0.5f, false,
                   {{0.2f, "DestroyObject", ""}, {0.2f, "After", ""}, {0.4f, "Later", ""}})}},
           {"DestroyObject", "After", "Later"});
  // The first two events share 0.2 s, so their order in the list decides that the destroy comes
  // first. "After" must then be dropped although the same step has already reached its time.
  Receiver* own = receiver;
  std::vector<std::string> journal;
  own->journal = &journal;
  own->actionOn = "DestroyObject";
  // Destroy only marks the object, which stays in memory until the frame ends. The animator
  // therefore has to notice the mark itself and stop firing.
  own->action = [&] { w->Destroy(anim.gameObject()); };
  // These handles turn false once their targets are gone, so they can be tested where the plain
  // references no longer may be used.
  Ref<GameObject> object(anim.gameObject());
  Ref<Animator> handle(anim);
  AnimationSystem& system = *w->GetSystem<AnimationSystem>();
  ASSERT_EQ(system.animatorCount(), 1u);

  w.Tick(0.3);
  EXPECT_EQ(journal, std::vector<std::string>{"DestroyObject"}) << "no event after the destroy";
  EXPECT_FALSE(object) << "removed at the end of the frame";
  EXPECT_FALSE(handle);
  EXPECT_EQ(system.animatorCount(), 0u);
  // Time passes 0.4 s here, where "Later" would fire if the animator were still stepped.
  w.Tick(0.3, 3);
  EXPECT_EQ(w.console.Count(LogChannel::Error), 0);
}

TEST_F(AnimatorTest, AnEventMayDestroyALaterAnimatorAtOnceOrRestartItsOwnState) {
  // Made first, so it steps first and destroys the victim before its turn in the pass.
  Animator& killer = Make({{State("Show", 0.1f, false, {{0.1f, "Kill", ""}, {0.1f, "Tick", ""}}),
                            State("Idle", 1.0f, true)}},
                          {"Kill", "Tick"}, "killer");
  Receiver* killerReceiver = receiver;
  Animator& victim = Make({{State("Loop", 0.1f, true, {{0.1f, "Tick", ""}})}}, {"Tick"}, "victim");
  killerReceiver->actionOn = "Kill";
  killerReceiver->action = [&] {
    // Unlike Destroy, this removes the victim at once, so the system must not touch it when the
    // loop reaches its place.
    w->DestroyImmediate(victim.gameObject());  // steps after the killer in this same pass
    // Leaving Show during its own event must also drop "Tick", which was due at the same 0.1 s.
    killer.Play("Idle");
  };
  w.Tick(0.1);
  EXPECT_TRUE(killer.IsInState("Idle"));
  EXPECT_EQ(killerReceiver->calls, std::vector<std::string>{"Kill"})
      << "the old clip's remaining events are dropped";
  EXPECT_EQ(w->GetSystem<AnimationSystem>()->animatorCount(), 1u);
  w.Tick(0.1, 3);
  EXPECT_EQ(w.console.Count(LogChannel::Error), 0);
}

TEST_F(AnimatorTest, AThrowingReceiverIsLoggedAndLaterAnimatorsStillStep) {
  Animator& first = Make({{State("Show", 0.1f, false, {{0.1f, "Boom", ""}})}}, {"Boom"}, "first");
  receiver->actionOn = "Boom";
  // The exception has to be caught for each animator separately, or the second one would miss this
  // tick.
  receiver->action = [] { throw std::runtime_error("bad receiver"); };
  Animator& second = Make({{State("Show", 0.1f, false, {{0.1f, "Done", ""}})}}, {"Done"}, "second");
  w.Tick(0.1);
  EXPECT_EQ(w.console.Count(LogChannel::Error, "bad receiver"), 1);
  // The clip has still reached its end, although its event threw.
  EXPECT_FLOAT_EQ(first.normalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(second.normalizedTime(), 1.0f);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"Done"});
}

TEST_F(AnimatorTest, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne) {
  // The default state is current even before the first tick.
  Animator& anim = Make({{State("Idle", 1.0f, true)}});
  EXPECT_FALSE(anim.Play("Nope"));
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_EQ(w.console.Count(LogChannel::Warning, "Nope"), 1);
}

TEST_F(AnimatorTest, AnEventWithoutReceiverWarnsOnceNotOnEveryLoop) {
  Make({{State("Run", 0.1f, true, {{0.1f, "OnFootstep", ""}})}});
  // Ten passes through the 0.1 s clip raise the event ten times but log a single warning.
  w.Tick(0.1, 10);
  EXPECT_EQ(w.console.Count(LogChannel::Warning, "'OnFootstep' in state 'Run' has no receiver"), 1);
}

// Plays "Show" from its own Awake, before the animator after it on the object has woken.
class ShowOnAwake : public Component {
 public:
  void Awake() override { gameObject().GetComponent<Animator>()->Play("Show"); }
};

TEST_F(AnimatorTest, PlayBeforeTheAnimatorWakesIsKeptAndReactivationRestartsTheDefault) {
  GameObject& screen = w->CreateGameObject("screen");
  // Kept inactive while it is put together, so that nothing wakes before the controller is set.
  screen.SetActive(false);
  screen.AddComponent<ShowOnAwake>();
  Animator& anim = screen.AddComponent<Animator>();
  anim.controller = AnimatorController({State("Idle", 1.0f, true), State("Show", 0.5f)});
  // Waking runs in component order: ShowOnAwake calls Play first, and the animator's own start
  // must not then put it back into Idle.
  screen.SetActive(true);
  EXPECT_TRUE(anim.IsInState("Show"));

  // Without keepAnimatorStateOnDisable, switching the object off and on loses both the state and
  // the parameters.
  anim.SetBool("ShowHelp", true);
  screen.SetActive(false);
  screen.SetActive(true);
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_FALSE(anim.GetBool("ShowHelp"));

  anim.keepAnimatorStateOnDisable = true;
  anim.Play("Show");
  screen.SetActive(false);
  screen.SetActive(true);
  EXPECT_TRUE(anim.IsInState("Show"));
}

TEST_F(AnimatorTest, DisabledAnimatorsDoNotAdvance) {
  Animator& anim = Make({{State("Show", 1.0f)}});
  anim.SetEnabled(false);
  w.Tick(0.1, 3);
  EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.0f);
  anim.SetEnabled(true);
  // The time spent disabled is not caught up: the value is 0.3, not 0.6.
  w.Tick(0.1, 3);
  EXPECT_NEAR(anim.normalizedTime(), 0.3f, 1e-5f);
}

}  // namespace
}  // namespace rv
