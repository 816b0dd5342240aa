/*
 * Puts colliders, rigid bodies and movers through fixed steps and checks callbacks, motion and
 * spatial queries. The fixture's helpers build objects carrying a log component that writes each
 * callback into the fixture's log. Tests tick the world and then take the log, which empties it,
 * so a comparison covers only what happened since the last take. A tick of 0.02 s is one fixed
 * step, so expected speeds and distances follow from the number of steps. Queries go through
 * physics(), and the last test checks the names offered to scene data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsTypes.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// Writes every physics callback as "<object>.<Callback>(<other object>)".
class PhysicsLog : public Component {
 public:
  explicit PhysicsLog(std::vector<std::string>& log) : log_(&log) {}
  void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
  void OnTriggerStay(Collider& other) override { Write("Stay", other); }
  void OnTriggerExit(Collider& other) override { Write("Exit", other); }
  void OnCollisionEnter(const Collision& collision) override {
    Write("Collision", *collision.collider);
    last = collision;
    // An empty contact list leaves a default contact here, so indexing is never done on nothing.
    lastContact = collision.contacts.empty() ? ContactPoint{} : collision.contacts[0];
  }
  Collision last;
  ContactPoint lastContact;

 private:
  void Write(const char* what, Collider& other) {
    // Names the object that holds the other collider, not the one that holds its rigid body. The
    // child collider test depends on this.
    log_->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
  }
  std::vector<std::string>* log_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Without a rigid body or mover the result is a static collider. The log component is added
  // after the box, so any component a test adds later comes behind it.
  GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                  bool trigger = false) {
    GameObject& object = w->CreateGameObject(name);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    object.AddComponent<PhysicsLog>(log);
    return object;
  }
  // An upright mover 2 high, radius 0.5, its feet at `feet`.
  GameObject& Mover(const std::string& name, glm::vec3 feet) {
    GameObject& object = w->CreateGameObject(name);
    object.transform().SetPosition(feet + glm::vec3(0, 1, 0));
    object.AddComponent<CharacterController>();
    object.AddComponent<PhysicsLog>(log);
    return object;
  }
  Rigidbody& Body(const std::string& name, glm::vec3 position, glm::vec3 size) {
    GameObject& object = Box(name, position, size);
    return object.AddComponent<Rigidbody>();
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    // Swapping empties the fixture's own vector in place. The log components keep pointing at that
    // vector and go on writing to it.
    taken.swap(log);
    return taken;
  }
  Physics& physics() { return Physics::Of(*w); }

  test::TestWorld w;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerEntersStaysEveryStepAndExitsOnce) {
  Box("gate", {5, 1, 0}, {2, 2, 2}, true);
  GameObject& racer = Mover("racer", {0, 0, 0});
  // The gate spans x from 4 to 6 and the mover has radius 0.5, so they overlap between 3.5 and
  // 6.5. That puts 4.2, 5.0 and 5.8 inside and 2.0, 8.0 and 9.0 outside.
  const float xs[] = {2.0f, 4.2f, 5.0f, 5.8f, 8.0f, 9.0f};
  std::vector<Log> steps;
  for (float x : xs) {
    racer.transform().SetPosition({x, 1, 0});
    w.Tick(0.02);  // one fixed step per tick
    steps.push_back(TakeLog());
  }
  // The step that raises Enter raises Stay as well. The gate comes first in each pair because it
  // was created first.
  const Log enter = {"gate.Enter(racer)", "racer.Enter(gate)", "gate.Stay(racer)",
                     "racer.Stay(gate)"};
  const Log stay = {"gate.Stay(racer)", "racer.Stay(gate)"};
  const Log exit = {"gate.Exit(racer)", "racer.Exit(gate)"};
  EXPECT_EQ(steps, (std::vector<Log>{{}, enter, stay, stay, exit, {}}));
}

TEST_F(PhysicsTest, TriggerStaysOnEveryFixedStepOfALongFrameAndNotWhilePaused) {
  Box("gate", {0, 1, 0}, {4, 4, 4}, true);
  Mover("racer", {0, 0, 0});
  w.Tick(0.05);  // two fixed steps
  EXPECT_EQ(TakeLog(), (Log{"gate.Enter(racer)", "racer.Enter(gate)", "gate.Stay(racer)",
                            "racer.Stay(gate)", "gate.Stay(racer)", "racer.Stay(gate)"}));
  w->time().SetTimeScale(0.0f);
  w.Tick(0.5);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PhysicsTest, DisablingOrDestroyingEitherSideRaisesNoExit) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and get everything they need
    // as arguments.
    void (*leave)(World&, GameObject& gate, GameObject& racer);
  };
  const Case cases[] = {
      {"trigger disabled",
       [](World&, GameObject& gate, GameObject&) {
         gate.GetComponent<BoxCollider>()->SetEnabled(false);
       }},
      {"mover disabled",
       [](World&, GameObject&, GameObject& racer) {
         racer.GetComponent<CharacterController>()->SetEnabled(false);
       }},
      {"trigger deactivated", [](World&, GameObject& gate, GameObject&) { gate.SetActive(false); }},
      {"mover destroyed",
       [](World& world, GameObject&, GameObject& racer) { world.Destroy(racer); }},
      {"trigger collider destroyed",
       [](World& world, GameObject& gate, GameObject&) {
         world.Destroy(*gate.GetComponent<BoxCollider>());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& gate = Box("gate", {0, 1, 0}, {4, 4, 4}, true);
    GameObject& racer = Mover("racer", {0, 0, 0});
    w.Tick(0.02);
    // Two Enters and two Stays prove that the pair was overlapping before one side leaves; without
    // that, an empty log later would mean nothing.
    ASSERT_EQ(TakeLog().size(), 4u);
    const Ref<GameObject> gateRef(gate);
    const Ref<GameObject> racerRef(racer);
    c.leave(*w, gate, racer);
    // Three steps give a late Exit, or a leftover Stay, time to show up.
    w.Tick(0.02, 3);
    EXPECT_EQ(TakeLog(), Log{});
    // Goes through refs because some cases have already destroyed one of the two objects. The tick
    // then finishes the removal, so the next case starts without old colliders at the same spot.
    w->Destroy(gateRef);
    w->Destroy(racerRef);
    w.Tick(0.02);
    TakeLog();
  }
}

TEST_F(PhysicsTest, ReenabledColliderEntersAgain) {
  GameObject& gate = Box("gate", {0, 1, 0}, {4, 4, 4}, true);
  Mover("racer", {0, 0, 0});
  w.Tick(0.02);
  TakeLog();
  auto* collider = gate.GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  // Off and on again between two steps is enough to forget the pair. The overlap counts as new and
  // raises Enter again, still without an Exit.
  collider->SetEnabled(true);
  w.Tick(0.02);
  EXPECT_EQ(TakeLog(), (Log{"gate.Enter(racer)", "racer.Enter(gate)", "gate.Stay(racer)",
                            "racer.Stay(gate)"}));
}

TEST_F(PhysicsTest, CallbackThatDestroysAColliderStopsThatPairsCallbacks) {
  // The gate removes the racer at its first Enter; the racer's own Enter and both Stays drop.
  class Killer : public Component {
   public:
    // DestroyImmediate removes the racer within the callback, whereas Destroy would leave it in
    // place until the end of the frame.
    void OnTriggerEnter(Collider& other) override { world().DestroyImmediate(other.gameObject()); }
  };
  GameObject& gate = Box("gate", {0, 1, 0}, {4, 4, 4}, true);
  // Added after the gate's log component, so the gate's Enter is written before the racer is
  // removed.
  gate.AddComponent<Killer>();
  Mover("racer", {0, 0, 0});
  w.Tick(0.02);
  EXPECT_EQ(TakeLog(), (Log{"gate.Enter(racer)"}));
  w.Tick(0.02);
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(PhysicsTest, TriggerPairsNeedABodyOrAMover) {
  Box("gate", {0, 0, 0}, {4, 4, 4}, true);
  GameObject& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
  w.Tick(0.02);
  EXPECT_EQ(TakeLog(), Log{});  // two static colliders never pair
  // The body may be added later and may be kinematic. Either way the pair is then noticed on the
  // next step.
  crate.AddComponent<Rigidbody>().isKinematic = true;
  w.Tick(0.02);
  EXPECT_EQ(TakeLog(), (Log{"gate.Enter(crate)", "crate.Enter(gate)", "gate.Stay(crate)",
                            "crate.Stay(gate)"}));
}

TEST_F(PhysicsTest, ChildColliderReportsToItsBodysObjectToo) {
  Box("gate", {0, 0, 0}, {4, 4, 4}, true);
  GameObject& body = w->CreateGameObject("body");
  body.AddComponent<Rigidbody>().isKinematic = true;
  body.AddComponent<PhysicsLog>(log);
  GameObject& part = Box("part", {0, 0, 0}, {1, 1, 1});
  // Once parented, the part's collider belongs to the body above it, so callbacks go to the part's
  // own object and then to the body's.
  part.transform().SetParent(&body.transform());
  w.Tick(0.02);
  // The gate hears of the pair once, under the collider's name "part", even though two objects on
  // the other side are told.
  EXPECT_EQ(TakeLog(), (Log{"gate.Enter(part)", "part.Enter(gate)", "body.Enter(gate)",
                            "gate.Stay(part)", "part.Stay(gate)", "body.Stay(gate)"}));
}

TEST_F(PhysicsTest, CallbacksFollowCreationOrderNotPosition) {
  // Created c, a, b but laid out a, b, c along +x; one mover overlaps all three.
  Box("c", {4, 1, 0}, {2, 2, 2}, true);
  Box("a", {0, 1, 0}, {2, 2, 2}, true);
  Box("b", {2, 1, 0}, {2, 2, 2}, true);
  GameObject& racer = w->CreateGameObject("racer");
  racer.transform().SetPosition({2, 1, 0});
  // With direction 0 the capsule lies along x. Its length of 8 around x = 2 covers -2 to 6, and
  // the three boxes span -1 to 5.
  racer.AddComponent<CapsuleCollider>().height = 8.0f;
  racer.GetComponent<CapsuleCollider>()->direction = 0;
  racer.AddComponent<Rigidbody>().isKinematic = true;
  w.Tick(0.02);
  Log enters;
  for (const std::string& line : TakeLog()) {
    // Keeps only the Enter calls made on the boxes; the racer's own callbacks and the Stays are
    // dropped.
    if (line.find(".Enter(racer)") != std::string::npos) enters.push_back(line);
  }
  EXPECT_EQ(enters, (Log{"c.Enter(racer)", "a.Enter(racer)", "b.Enter(racer)"}));
}

TEST_F(PhysicsTest, ThrowingCallbackIsLoggedOnceAndOthersStillRun) {
  class Thrower : public Component {
   public:
    void OnTriggerStay(Collider&) override { throw std::runtime_error("bad stay"); }
  };
  GameObject& gate = Box("gate", {0, 1, 0}, {4, 4, 4}, true);
  gate.AddComponent<Thrower>();
  Mover("racer", {0, 0, 0});
  w.Tick(0.02, 3);
  // The callback throws in each of the three steps but is logged once.
  EXPECT_EQ(w.console.Count(LogChannel::Error, "bad stay"), 1);
  Log log3 = TakeLog();
  // The other side of the pair is still told in every step, so a failing callback neither ends the
  // pair nor silences its partner.
  EXPECT_EQ(std::count(log3.begin(), log3.end(), "racer.Stay(gate)"), 3);
}

TEST_F(PhysicsTest, LayerMatrixFiltersTriggersAndContacts) {
  physics().IgnoreLayerCollision(8, 9);
  // Read with the layers swapped: the rule is symmetric. The next line shows that a layer still
  // collides with itself.
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(physics().GetIgnoreLayerCollision(8, 8));
  GameObject& gate = Box("gate", {0, 1, 0}, {4, 4, 4}, true);
  gate.SetLayer(8);
  GameObject& racer = Mover("racer", {0, 0, 0});
  racer.SetLayer(9);
  Box("floor", {10, -0.5f, 0}, {4, 1, 4}).SetLayer(8);
  Rigidbody& crate = Body("crate", {10, 1, 0}, {1, 1, 1});
  crate.gameObject().SetLayer(9);
  // 40 steps are 0.8 s, about 3 m of free fall. The crate starts at y = 1 and ends well below the
  // floor.
  w.Tick(0.02, 40);
  EXPECT_EQ(TakeLog(), Log{});
  EXPECT_LT(crate.transform().position().y, -0.5f);  // fell through the ignored floor

  physics().IgnoreLayerCollision(8, 9, false);
  w.Tick(0.02);
  // Lifting the rule takes effect on the next step. Only the gate and the racer report, because
  // the crate has already fallen past the floor.
  EXPECT_EQ(TakeLog(), (Log{"gate.Enter(racer)", "racer.Enter(gate)", "gate.Stay(racer)",
                            "racer.Stay(gate)"}));
}

TEST_F(PhysicsTest, FallingBodyLandsOnABoxAndCollidesOnce) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody& crate = Body("crate", {0, 3, 0}, {1, 1, 1});
  w.Tick(0.02);
  // Gravity acts within the first step: 9.81 times 0.02 gives about 0.196 m/s downwards.
  EXPECT_NEAR(crate.velocity.y, -9.81f * 0.02f, 1e-5f);
  // The crate drops 2.5 m, which takes about 0.7 s or 36 steps. The rest of the 100 steps let it
  // settle, and resting contact must not raise Enter again.
  w.Tick(0.02, 100);
  EXPECT_EQ(TakeLog(),
            (Log{"floor.Collision(crate)", "crate.Collision(floor)"}));  // creation order
  // The floor's top is at y = 0 and the crate is 1 high, so its centre comes to rest at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate.velocity.y, 0.0f, 0.25f);
  const auto& landed = *crate.gameObject().GetComponent<PhysicsLog>();
  EXPECT_EQ(landed.last.collider, w->Find("floor")->GetComponent<BoxCollider>());
  // This field holds the other side's body, so it is null for a static floor. Seen from the floor
  // it is the crate's body, as checked further down.
  EXPECT_EQ(landed.last.rigidbody, nullptr);
  // The value is the other side's velocity minus one's own. Falling 2.5 m gives about 7 m/s
  // downwards, so the crate sees the floor approach at about +7.
  EXPECT_GT(landed.last.relativeVelocity.y, 5.0f);  // the floor comes up at the falling crate
  EXPECT_NEAR(landed.lastContact.normal.y, 1.0f, 1e-5f);
  EXPECT_EQ(w->Find("floor")->GetComponent<PhysicsLog>()->last.rigidbody, &crate);
}

TEST_F(PhysicsTest, ForcesChangeVelocityByMode) {
  struct Case {
    ForceMode mode;
    float mass;
    glm::vec3 velocityAfterStep;
  };
  const glm::vec3 push(4, 3, 0);
  // With mass 5 and a 0.02 s step, the push of 4 along x adds 4, 0.8, 0.08 and 0.016 m/s in turn.
  // VelocityChange and Acceleration ignore mass; Acceleration and Force are scaled by the step.
  const Case cases[] = {
      {ForceMode::VelocityChange, 5.0f, push},
      {ForceMode::Impulse, 5.0f, push / 5.0f},
      {ForceMode::Acceleration, 5.0f, push * 0.02f},
      {ForceMode::Force, 5.0f, push / 5.0f * 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody& body = Body("debris", {0, 10, 0}, {1, 1, 1});
    // Gravity would add about -0.196 m/s to y and spoil the comparison.
    body.useGravity = false;
    body.mass = c.mass;
    body.AddForce(push, c.mode);
    w.Tick(0.02);
    EXPECT_NEAR(body.velocity.x, c.velocityAfterStep.x, 1e-5f);
    EXPECT_NEAR(body.velocity.y, c.velocityAfterStep.y, 1e-5f);
    // The body moves with the velocity it has just gained, in the same step. An impulse giving 0.8
    // m/s therefore moves it 0.016 m.
    EXPECT_NEAR(body.transform().position().x, c.velocityAfterStep.x * 0.02f, 1e-5f);
    w.Tick(0.02);
    EXPECT_NEAR(body.velocity.x, c.velocityAfterStep.x, 1e-5f);  // applied once
    // Each case uses the same spot, so the old body has to be gone before the next one appears
    // there.
    w->Destroy(body.gameObject());
    w.Tick(0.02);
  }
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndGravityButSpinFollowsAngularVelocity) {
  Rigidbody& held = Body("held", {0, 5, 0}, {1, 1, 1});
  held.isKinematic = true;
  held.AddForce({1, 0, 0}, ForceMode::VelocityChange);
  Rigidbody& spinner = Body("spinner", {10, 5, 0}, {1, 1, 1});
  spinner.useGravity = false;
  spinner.AddTorque({0, 20, 0}, ForceMode::VelocityChange);
  // Any angular drag would slow the spin, and the angle below would fall short.
  spinner.angularDrag = 0.0f;
  w.Tick(0.02, 10);
  EXPECT_EQ(held.transform().position(), glm::vec3(0, 5, 0));
  EXPECT_EQ(held.velocity, glm::vec3(0.0f));
  // The expected 4 rad is more than half a turn but less than a full one. If the rotation were
  // stored with the sign of its quaternion flipped, this would read about 2.28 instead.
  const float turned = glm::angle(spinner.transform().rotation());
  EXPECT_NEAR(turned, 20.0f * 0.2f, 1e-3f);  // 10 steps of 0.02 s at 20 rad/s
  spinner.constraints = RigidbodyConstraints::FreezeRotation;
  w.Tick(0.02);
  // The constraint also removes spin the body already had; it does not just block new torque.
  EXPECT_EQ(spinner.angularVelocity, glm::vec3(0.0f));
}

TEST_F(PhysicsTest, SmashedDebrisFliesOffLandsAndSettles) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 10});
  Rigidbody& piece = Body("piece", {0, 0.5f, 0}, {1, 1, 1});
  piece.isKinematic = true;
  w.Tick(0.02);
  // While kinematic the piece stayed where it was placed. From here on gravity and forces act on
  // it.
  piece.isKinematic = false;
  piece.AddForce({4, 3, 0}, ForceMode::VelocityChange);
  // Going up at 3 m/s, the piece is in the air for about 0.6 s and covers some 2.4 m at 4 m/s. The
  // rest of the 3 s is left for sliding to a stop.
  w.Tick(0.02, 150);
  const glm::vec3 rest = piece.transform().position();
  EXPECT_GT(rest.x, 1.0f);
  EXPECT_NEAR(rest.y, 0.5f, 0.02f);                      // back on the floor, not in it
  EXPECT_NEAR(glm::length(piece.velocity), 0.0f, 0.3f);  // friction settled it
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitWithinMaskAndDistance) {
  Box("near", {3, 0, 0}, {1, 1, 1}).SetLayer(1);
  Box("far", {6, 0, 0}, {1, 1, 1}).SetLayer(2);
  Box("volume", {1, 0, 0}, {1, 1, 1}, true);
  GameObject& ball = w->CreateGameObject("ball");
  ball.transform().SetPosition({10, 0, 0});
  ball.AddComponent<SphereCollider>().radius = 1.0f;

  // The direction has length 2 but the distance still comes out in world units: the near box's
  // face is at 3 - 0.5 = 2.5. The trigger at x = 1 is closer and is skipped by default.
  auto hit = physics().Raycast({0, 0, 0}, {2, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "near");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);
  EXPECT_EQ(hit->normal, glm::vec3(-1, 0, 0));
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-5f);

  // The mask has one bit per layer. This one clears bit 1, which hides "near" and lets the ray
  // reach "far".
  hit = physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, ~(1u << 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "far");
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 2.0f));
  hit = physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, kAllLayers, QueryTriggers::Collide);
  EXPECT_EQ(hit->collider->gameObject().name(), "volume");
  // Bit 0 is the layer of objects that never had one set. The ray passes 0.5 above the centre of a
  // sphere of radius 1, so it meets the surface at x = 10 + sqrt(0.75), about 10.87, which is 9.13
  // from x = 20.
  hit = physics().Raycast({20, 0.5f, 0}, {-1, 0, 0}, 100.0f, 1u << 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "ball");
  EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(0.75f), 1e-4f);
  EXPECT_FALSE(physics().Raycast({3, 0, 0}, {1, 0, 0}, 1.0f, 1u << 1));  // starts inside "near"

  const auto all = physics().RaycastAll({0, 0, 0}, {1, 0, 0});
  std::vector<std::string> names;
  for (const auto& h : all) names.push_back(h.collider->gameObject().name());
  // "volume" is missing because RaycastAll also leaves out triggers unless asked.
  EXPECT_EQ(names, (std::vector<std::string>{"near", "far", "ball"}));
}

TEST_F(PhysicsTest, RaycastHitsCapsuleCapsAndSidesExactly) {
  GameObject& pole = w->CreateGameObject("pole");
  auto& capsule = pole.AddComponent<CapsuleCollider>();
  capsule.radius = 0.5f;
  capsule.height = 3.0f;  // segment from y = -1 to 1
  auto top = physics().Raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(top);
  // The height of 3 includes the round caps, so the top is at 1.5 and not at 1 + 0.5 on top of a
  // full 1.5.
  EXPECT_NEAR(top->point.y, 1.5f, 1e-5f);
  // y = 0.7 lies within the straight part, so the ray meets the side at exactly one radius from
  // the axis.
  auto side = physics().Raycast({-5, 0.7f, 0}, {1, 0, 0});
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->point.x, -0.5f, 1e-5f);
  EXPECT_NEAR(side->normal.x, -1.0f, 1e-5f);
  // z = 0.6 is beyond the radius of 0.5, a near miss that a surrounding sphere or box would
  // wrongly report.
  EXPECT_FALSE(physics().Raycast({-5, 0, 0.6f}, {1, 0, 0}));
  pole.transform().SetEulerAngles({0, 0, 90});  // lies along x now
  // No step runs between the rotation and the query, so the new pose has to be handed to the
  // physics side explicitly.
  physics().SyncTransforms();
  side = physics().Raycast({-5, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->point.x, -1.5f, 1e-4f);
}

TEST_F(PhysicsTest, OverlapQueriesRespectMaskAndTriggers) {
  Box("wall", {0, 0, 0}, {1, 1, 1}).SetLayer(3);
  Box("zone", {0.5f, 0, 0}, {1, 1, 1}, true);
  Box("away", {5, 0, 0}, {1, 1, 1});
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name());
    return out;
  };
  // The sphere reaches from x = -0.3 to 0.7 and so meets both boxes. Overlap queries include
  // triggers by default, the opposite of Raycast.
  EXPECT_EQ(names(physics().OverlapSphere({0.2f, 0, 0}, 0.5f)),
            (std::vector<std::string>{"wall", "zone"}));
  EXPECT_EQ(names(physics().OverlapSphere({0.2f, 0, 0}, 0.5f, kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"wall"}));
  EXPECT_EQ(names(physics().OverlapBox({0, 0, 0}, {0.2f, 0.2f, 0.2f}, ~(1u << 3))),
            (std::vector<std::string>{"zone"}));
  // The sphere covers 1.5 to 3.5, in the gap between "zone", which ends at 1, and "away", which
  // starts at 4.5.
  EXPECT_EQ(names(physics().OverlapSphere({2.5f, 0, 0}, 1.0f)), std::vector<std::string>{});
}

TEST_F(PhysicsTest, ScaledAndRotatedBoxesFollowTheirTransform) {
  GameObject& parent = w->CreateGameObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& wall = Box("wall", {0, 0, 0}, {1, 2, 4});
  // The false argument keeps the local pose, so the wall takes on the parent's offset and scale.
  // Keeping the world pose would cancel both.
  wall.transform().SetParent(&parent.transform(), false);
  wall.transform().SetLocalEulerAngles({0, 90, 0});
  const Bounds b = wall.GetComponent<BoxCollider>()->bounds();
  // The local depth of 4 doubles to 8 and the quarter turn about y lays it along x, giving 10 - 4
  // to 10 + 4. The width of 1 ends up along z as 2, and the height of 2 becomes 4.
  EXPECT_NEAR(b.min.x, 6.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 14.0f, 1e-4f);
  EXPECT_NEAR(b.max.y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, SceneDataNamesEveryPhysicsTypeAndField) {
  TypeRegistry registry;
  RegisterPhysicsTypes(registry);
  // These strings are what content files spell out, so renaming a type or field fails here. Extra
  // fields pass unnoticed, because the loop only looks for the listed ones.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"BoxCollider", {"isTrigger", "center", "size"}},
      {"SphereCollider", {"isTrigger", "center", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
      {"Rigidbody", {"isKinematic", "useGravity", "mass", "drag", "constraints"}},
      {"CharacterController",
       {"center", "height", "radius", "skinWidth", "stepOffset", "slopeLimit"}},
  };
  for (const auto& [type, fields] : expected) {
    const ComponentType* found = registry.FindComponent(type);
    ASSERT_NE(found, nullptr) << type;
    for (const std::string& field : fields)
      EXPECT_NE(found->FindField(field), nullptr) << type << "." << field;
  }
}

}  // namespace
}  // namespace rv
