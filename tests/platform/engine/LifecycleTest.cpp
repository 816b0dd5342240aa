/*
 * Pins down when a world calls component hooks and when creating, disabling or destroying objects
 * takes effect. Most tests attach recorder components that append each hook to one global log,
 * tick a TestWorld and compare the log with an exact list. Many clear the log midway, so an
 * expected list covers only what ran since the last clear. The remaining tests check messages by
 * name, scene unloading, component queries and world systems added in the middle of a hook,
 * through return values, pointers and counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// Shared by all recorders, so entries from several objects keep their true call order. It outlives
// each test's world, so a hook that runs while a world is torn down still has a live vector to
// write to.
std::vector<std::string> g_log;

// Writes every hook it receives to g_log as "<tag>.<Hook>".
class Recorder : public Component {
 public:
  // The mask selects only the per-frame hooks. A recorder made with kUpdate still logs Awake,
  // OnEnable, Start, OnDisable and OnDestroy, but neither LateUpdate nor FixedUpdate.
  explicit Recorder(std::string tag = "r",
                    std::uint32_t hooks = kUpdate | kLateUpdate | kFixedUpdate)
      : Component(hooks), tag_(std::move(tag)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override {
    Log("Update");
    // Runs after "Update" is logged, so whatever the callback creates appears later in the log.
    // The check is needed because calling an empty std::function throws.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

  std::function<void()> onUpdate;

 private:
  void Log(const char* hook) { g_log.push_back(tag_ + "." + hook); }
  std::string tag_;
};

class Thrower : public Component {
 public:
  Thrower() : Component(kUpdate) {}
  void Update() override {
    // Counted before the throw, so the number tells how often the hook was entered even though it
    // never completes.
    ++updates;
    throw std::runtime_error("broken");
  }
  int updates = 0;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  test::TestWorld w;
};

TEST_F(LifecycleTest, HooksRunInTheirPhasesAndOrder) {
  GameObject& o = w->CreateGameObject("o");
  o.AddComponent<Recorder>("a");
  // Both hooks run inside AddComponent, before any tick. Start is held back until the next frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_log.clear();
  // Exactly one fixed step of 0.02 s fits, so FixedUpdate appears once, between Start and Update.
  w.Tick(0.02);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndFixedStepsFollowGameTime) {
  w->CreateGameObject("1").AddComponent<Recorder>("a", kUpdate);
  w->CreateGameObject("2").AddComponent<Recorder>("b", kUpdate | kFixedUpdate);
  // Lets both components start, so the lists below hold per-frame hooks only.
  w.Tick(0.02);
  g_log.clear();
  w.Tick(0.05);  // 0.05 s of game time holds two 0.02 s fixed steps
  // All fixed steps of a frame run before its first Update. "a" is absent from them because its
  // mask lacks kFixedUpdate.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"b.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update"}));
  g_log.clear();
  w->time().SetTimeScale(0.0f);
  // A full second of real time at scale 0 adds no game time, so no fixed step is due, yet Update
  // still runs once per frame.
  w.Tick(1.0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  Recorder& spawner = w->CreateGameObject("s").AddComponent<Recorder>("s", kUpdate);
  spawner.onUpdate = [&] {
    w->CreateGameObject("late").AddComponent<Recorder>("late", kUpdate);
    // Spawns once only. Otherwise the second tick would create another object and add its Awake
    // and OnEnable to the log.
    spawner.onUpdate = nullptr;
  };
  w.Tick();
  // Awake and OnEnable come at once, even in the middle of an Update, but the newcomer gets no
  // Start or Update in the frame that created it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update",
                                             "late.Awake", "late.OnEnable"}));
  g_log.clear();
  w.Tick();
  // late.Start precedes s.Update although s is older, because pending starts run before the
  // frame's updates.
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.Start", "s.Update", "late.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnActivationAndDisableWithTheirParent) {
  GameObject& parent = w->CreateGameObject("p");
  GameObject& child = w->CreateGameObject("c", &parent.transform());
  // Deactivated before the component is added, so the child is inactive through its parent from
  // the outset and even Awake is withheld.
  parent.SetActive(false);
  child.AddComponent<Recorder>("c", kUpdate);
  w.Tick();
  EXPECT_TRUE(g_log.empty());
  parent.SetActive(true);
  w.Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
  g_log.clear();
  parent.SetActive(false);
  // The parent's state decides activeInHierarchy, while the child's own flag stays set. That is
  // why reactivating the parent is enough to bring the child back.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  w.Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsInTheFirstFrameAfterItIsEnabled) {
  GameObject& o = w->CreateGameObject("o");
  Recorder& late = o.AddComponent<Recorder>("late", kUpdate);
  // AddComponent has already run Awake and OnEnable here, but no frame has passed, so Start is
  // still owed. The entries logged so far are dropped by the clear below.
  late.SetEnabled(false);
  o.AddComponent<Recorder>("now", kUpdate);
  g_log.clear();
  w.Tick();
  w.Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"now.Start", "now.Update", "now.Update"}));
  g_log.clear();
  late.SetEnabled(true);
  w.Tick();
  // OnEnable answers the SetEnabled call and the owed Start follows in the next frame. late still
  // updates before now, since update order goes by creation and not by when a component started.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"late.OnEnable", "late.Start", "late.Update", "now.Update"}));
  g_log.clear();
  late.SetEnabled(false);  // once started, enabling again never starts it twice
  late.SetEnabled(true);
  w.Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.OnDisable", "late.OnEnable", "late.Update",
                                             "now.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndInvalidatesRefs) {
  GameObject& parent = w->CreateGameObject("p");
  GameObject& child = w->CreateGameObject("c", &parent.transform());
  Recorder& recorder = child.AddComponent<Recorder>("c", kUpdate);
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<Recorder> recorderRef(recorder);
  w.Tick();
  g_log.clear();
  // Only the parent is named. The child and its recorder must go with it, which the three refs
  // below confirm.
  w->Destroy(parent);
  EXPECT_TRUE(childRef);  // still there until the frame ends
  w.Tick();
  // There is no c.Update: an object marked for destruction is skipped by the updates of the frame
  // that removes it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(recorderRef.get(), nullptr);
  EXPECT_EQ(w->objectCount(), 0u);
  w->Destroy(parentRef);  // destroying a gone object is harmless
}

TEST_F(LifecycleTest, DestroyedInTheSameFrameAsAnAncestorIsRemovedOnce) {
  GameObject& parent = w->CreateGameObject("p");
  GameObject& child = w->CreateGameObject("c", &parent.transform());
  child.AddComponent<Recorder>("c", kNoHooks);
  // The child is now due for removal twice, once by itself and once through its parent. Its
  // OnDisable and OnDestroy must still run a single time.
  w->Destroy(child);
  w->Destroy(parent);
  // Cleared after both Destroy calls, so finding the two hooks in the list below shows that they
  // ran in the tick and not inside Destroy.
  g_log.clear();
  w.Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(w->objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  GameObject& o = w->CreateGameObject("o");
  Recorder& a = o.AddComponent<Recorder>("a", kUpdate);
  o.AddComponent<Recorder>("b", kUpdate);
  w.Tick();
  g_log.clear();
  w->Destroy(a);
  w.Tick();
  // a misses its Update as soon as it is marked, but its OnDisable and OnDestroy wait until b has
  // updated.
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.Update", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(o.components().size(), 1u);
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedOnceWithTheObjectNameAndTheFrameGoesOn) {
  // Created before "ok", so in each frame the exception comes first and would cost "ok" its Update
  // if it ended the loop.
  Thrower& thrower = w->CreateGameObject("Broken").AddComponent<Thrower>();
  w->CreateGameObject("ok").AddComponent<Recorder>("ok", kUpdate);
  w.Tick(0.02, 3);
  // A throwing component is neither disabled nor removed; it is called again in each of the three
  // frames.
  EXPECT_EQ(thrower.updates, 3);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "ok.Update"), 3);
  const auto messages = w.console.messages();
  // Three throws give one message, since repeats of the same failure are not logged again. The
  // assert also guards the indexing below.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].channel, LogChannel::Error);
  EXPECT_EQ(messages[0].contextName, "Broken");
  EXPECT_NE(messages[0].text.find("broken"), std::string::npos);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdates) {
  Recorder& r = w->CreateGameObject("o").AddComponent<Recorder>("r", kUpdate);
  w.Tick();
  g_log.clear();
  r.SetEnabled(false);
  w.Tick();
  r.SetEnabled(true);
  w.Tick();
  // No second r.Start: turning a started component off and on resumes its updates only.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update"}));
}

class Receiver : public Component {
 public:
  Receiver() {
    // Handlers are found by the name registered here, so this string must match the one passed to
    // SendMessageTo.
    RegisterMessage("OnRemoteConfig", [this](const MessageArg& arg) { received = arg; });
  }
  std::string received;
};

TEST_F(LifecycleTest, MessagesReachActiveObjectsByName) {
  GameObject& o = w->CreateGameObject("FirebaseRemoteConfig");
  Receiver& receiver = o.AddComponent<Receiver>();
  EXPECT_TRUE(w->SendMessageTo("FirebaseRemoteConfig", "OnRemoteConfig", "{}"));
  EXPECT_EQ(receiver.received, "{}");
  // The result is false when no handler has that name, when no object has that name, and, further
  // down, when the object is inactive.
  EXPECT_FALSE(w->SendMessageTo("FirebaseRemoteConfig", "Unknown"));
  EXPECT_FALSE(w->SendMessageTo("Nobody", "OnRemoteConfig"));
  o.SetActive(false);
  EXPECT_FALSE(w->SendMessageTo("FirebaseRemoteConfig", "OnRemoteConfig"));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveUnloadingTheirScene) {
  GameObject& keeper = w->CreateGameObject("keeper");
  w->CreateGameObject("temp");
  w->DontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef(keeper);
  // No tick follows, so the checks below also show that unloading removes "temp" at once and does
  // not wait for a frame to end.
  w->UnloadScene(w->activeScene());
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(w->objectCount(), 1u);
  EXPECT_EQ(w->Find("keeper"), &keeper);
  EXPECT_EQ(w->Find("temp"), nullptr);
}

TEST_F(LifecycleTest, ComponentQueriesSearchPreOrderAndSkipInactiveUnlessAsked) {
  GameObject& root = w->CreateGameObject("root");
  GameObject& a = w->CreateGameObject("a", &root.transform());
  GameObject& b = w->CreateGameObject("b", &root.transform());
  Recorder& ra = a.AddComponent<Recorder>("a", kNoHooks);
  Recorder& rb = b.AddComponent<Recorder>("b", kNoHooks);
  // root has no recorder itself, so the search goes on to its children in order and meets a before
  // b.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &ra);
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rb);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The search upwards begins with the object itself, so b finds its own recorder.
  EXPECT_EQ(b.GetComponentInParent<Recorder>(), &rb);
}

struct ISteerable {
  virtual ~ISteerable() = default;
  virtual int Lane() const = 0;
};
// The interface first and Component second, so its Component does not sit at the object's start.
class Steerer : public ISteerable, public Recorder {
 public:
  Steerer() : Recorder("s", kNoHooks) {}
  int Lane() const override { return 2; }
};
class Plain : public Component {};

TEST_F(LifecycleTest, QueriesFindBaseClassesAndInterfacesAndFollowChangesToTheList) {
  GameObject& o = w->CreateGameObject("o");
  Plain& plain = o.AddComponent<Plain>();
  // Asked before a Steerer exists, so the later hits also show that adding a component replaces an
  // earlier null answer.
  EXPECT_EQ(o.GetComponent<ISteerable>(), nullptr);
  EXPECT_EQ(o.GetComponent<Component>(), &plain);
  Steerer& steerer = o.AddComponent<Steerer>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from the cache
    EXPECT_EQ(o.GetComponent<Steerer>(), &steerer);
    EXPECT_EQ(o.GetComponent<Recorder>(), &steerer);
    // The cast shifts the pointer to the ISteerable part of the object. A query that returned the
    // plain Component address would fail here. This is an assert because the next line
    // dereferences the result.
    ASSERT_EQ(o.GetComponent<ISteerable>(), static_cast<ISteerable*>(&steerer));
    EXPECT_EQ(o.GetComponent<ISteerable>()->Lane(), 2);
    EXPECT_EQ(o.GetComponent<Thrower>(), nullptr);
  }
  // Another object of the same classes gets its own components, not the first one's.
  GameObject& other = w->CreateGameObject("other");
  Steerer& second = other.AddComponent<Steerer>();
  EXPECT_EQ(other.GetComponent<ISteerable>(), static_cast<ISteerable*>(&second));
  std::vector<Component*> all;
  o.GetComponents<Component>(all);
  EXPECT_EQ(all, (std::vector<Component*>{&plain, &steerer}));

  w->Destroy(steerer);  // gone from queries at once, though removed at the end of the frame
  EXPECT_EQ(o.GetComponent<ISteerable>(), nullptr);
  EXPECT_EQ(o.GetComponent<Component>(), &plain);
  w.Tick(0.02);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  Steerer& again = o.AddComponent<Steerer>();
  EXPECT_EQ(o.GetComponent<Recorder>(), &again);
  // Destroying the whole object hides its components from queries at once too, with no tick in
  // between.
  w->Destroy(o);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

struct CountingSystem : WorldSystem {
  void Animate(World&) override { ++frames; }
  int frames = 0;
};

// Adds a second system from inside its own hook, as a component woken there would.
struct SpawningSystem : WorldSystem {
  void Animate(World& world) override {
    if (world.GetSystem<CountingSystem>() == nullptr) {
      // Grows the world's system list while the world is still calling hooks from it. The null
      // check above keeps later frames from adding more.
      for (int i = 0; i < 8; ++i) world.AddSystem(std::make_unique<CountingSystem>());
    }
  }
};

TEST(WorldSystemTest, ASystemAddedDuringASystemHookRunsSafely) {
  test::TestWorld w;
  w->AddSystem(std::make_unique<SpawningSystem>());
  w.Tick();
  w.Tick();
  ASSERT_NE(w->GetSystem<CountingSystem>(), nullptr);
  // Two frames for two ticks: a system added during a hook already runs in that same frame.
  EXPECT_EQ(w->GetSystem<CountingSystem>()->frames, 2);
}

}  // namespace
}  // namespace rv
