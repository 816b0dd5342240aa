/*
 * Checks the visual side of the engine: materials, renderers, particles, cameras, lines and
 * animators. Most tests add components straight to a TestWorld, set their fields, tick where time
 * matters and read the state back. The last two start from JSON instead: engine types are
 * registered, a content library parses the text into a template, and on success Instantiate builds
 * the objects in the world. Screen size is static and shared by all cameras, so the test that
 * changes it sets another size before it ends.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "platform/engine/AnimationSystem.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Compares by distance, so the tolerance bounds the combined error of all three axes. The actual
// vector is printed on failure because the length alone would not show which axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_LT(glm::length(actual - expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class LooksTest : public ::testing::Test {
 protected:
  test::TestWorld w;
};

TEST_F(LooksTest, MaterialPropertiesByNameWithZeroForMissingOnes) {
  Material material("Unlit/Gradient");
  EXPECT_EQ(material.color(), Color{}) << "white until set";
  EXPECT_FALSE(material.HasProperty("_Color1"));
  // A missing colour reads as transparent black, unlike color(), which falls back to white.
  EXPECT_EQ(material.GetColor("_Color1"), (Color{0, 0, 0, 0}));
  EXPECT_EQ(material.GetFloat("_Clip"), 0.0f);
  EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);

  material.SetColor("_Color1", kRed);
  material.SetColor("_Color1", kBlue);
  material.SetFloat("_Clip", 0.25f);
  material.SetVector("_Offset", {1, 2, 3, 4});
  material.SetMainTexture(std::make_shared<Texture>("happy", 64, 64));
  EXPECT_EQ(material.GetColor("_Color1"), kBlue);
  EXPECT_FLOAT_EQ(material.GetFloat("_Clip"), 0.25f);
  EXPECT_EQ(material.GetVector("_Offset"), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(material.mainTexture()->name, "happy");
  EXPECT_TRUE(material.HasProperty("_Clip"));
  // The main texture is an ordinary named property, so setting it through SetMainTexture makes
  // this name present as well.
  EXPECT_TRUE(material.HasProperty(Material::kMainTexture));
}

TEST_F(LooksTest, PerObjectMaterialCopiesLeaveTheSharedMaterialUntouched) {
  auto shared = std::make_shared<Material>();
  shared->SetColor(kRed);
  auto& a = w->CreateGameObject("a").AddComponent<MeshRenderer>();
  auto& b = w->CreateGameObject("b").AddComponent<SkinnedMeshRenderer>();
  a.sharedMaterial = shared;
  b.sharedMaterial = shared;

  // The first call to material() makes the copy and stores it in a.sharedMaterial; later calls
  // return that same copy. Code that only wants to read should use sharedMaterial, or it splits
  // the renderer off from the shared look.
  a.material().SetColor(kBlue);
  EXPECT_EQ(shared->color(), kRed);
  EXPECT_EQ(b.sharedMaterial, shared);
  EXPECT_NE(a.sharedMaterial, shared) << "the copy becomes the renderer's material";
  EXPECT_EQ(a.sharedMaterial->color(), kBlue);
  EXPECT_EQ(&a.material(), a.sharedMaterial.get()) << "copied once";

  shared->SetColor(Color{0, 1, 0, 1});  // recolouring the shared one reaches b only
  EXPECT_EQ(b.sharedMaterial->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(a.material().color(), kBlue);

  a.sharedMaterial = shared;  // a new shared material is copied afresh on the next use
  EXPECT_FALSE(a.hasInstanceMaterial());
  // Assigning sharedMaterial copied nothing yet. This call makes the new copy, so _Clip lands
  // there and the shared material stays without it.
  a.material().SetFloat("_Clip", 1.0f);
  EXPECT_FALSE(shared->HasProperty("_Clip"));
}

TEST_F(LooksTest, ParticlesEmitWhilePlayingAndDieAfterStop) {
  GameObject& object = w->CreateGameObject("fx");
  auto& fx = object.AddComponent<ParticleSystem>();
  EXPECT_TRUE(fx.isPlaying()) << "playOnAwake";
  // The effect has been playing since it was added. Stopping it first means that Play below starts
  // afresh with the new settings.
  fx.Stop();
  fx.emissionRate = 10.0f;
  fx.startLifetime = 1.0f;
  fx.burstCount = 3;
  fx.Play();
  // The burst appears inside Play itself, before any tick.
  EXPECT_EQ(fx.particleCount(), 3u);
  w.Tick(0.1, 5);
  // Half a second at 10 particles per second adds 5 to the burst of 3.
  EXPECT_EQ(fx.particleCount(), 8u);
  EXPECT_EQ(w->GetSystem<AnimationSystem>()->particleSystemCount(), 1u);

  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_FALSE(fx.isStopped()) << "live particles run out their lifetime";
  // Brings the burst to an age of 1.0 s, its full lifetime. The five emitted one by one are
  // younger and remain.
  w.Tick(0.1, 5);
  EXPECT_EQ(fx.particleCount(), 5u) << "the burst has died";
  // The youngest particle was emitted at most 0.5 s before this point, so 0.6 s more takes it past
  // its 1 s lifetime.
  w.Tick(0.1, 6);
  EXPECT_EQ(fx.particleCount(), 0u);
  EXPECT_TRUE(fx.isStopped());

  fx.Play();
  w.Tick(0.1, 2);
  // With these arguments Stop also removes the live particles, so isStopped holds at once and not
  // only after they have aged out.
  fx.Stop(true, true);
  EXPECT_TRUE(fx.isStopped());
}

TEST_F(LooksTest, OneShotEffectsStopThemselvesAndFreezeWithGameTime) {
  auto& fx = w->CreateGameObject("fx").AddComponent<ParticleSystem>();
  fx.Stop(true, true);
  fx.loop = false;
  // 0.5 s at 20 per second would emit 10 particles, more than the limit of 6 set below, so the cap
  // is what decides the final count.
  fx.duration = 0.5f;
  fx.emissionRate = 20.0f;
  fx.maxParticles = 6;
  fx.Play();
  w->time().SetTimeScale(0.0f);
  // The frozen half second must use up none of the duration either; otherwise nothing would be
  // left to emit once time runs again.
  w.Tick(0.1, 5);
  EXPECT_EQ(fx.particleCount(), 0u);
  w->time().SetTimeScale(1.0f);
  // 0.8 s of game time passes the 0.5 s duration, and with loop off the effect ends by itself.
  w.Tick(0.1, 8);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 6u) << "capped at maxParticles";
  for (const Particle& particle : fx.particles())
    EXPECT_GT(particle.position.z, 0.0f) << "along +Z";
}

TEST_F(LooksTest, PlayWithChildrenReachesChildEffectsAndDeactivationClears) {
  GameObject& parent = w->CreateGameObject("swap");
  auto& root = parent.AddComponent<ParticleSystem>();
  GameObject& childObject = w->CreateGameObject("sparks", &parent.transform());
  auto& child = childObject.AddComponent<ParticleSystem>();
  // Too late to prevent the automatic start, as both effects began playing when they were added.
  // root.Stop() below is what stops them, and it reaches the child by default.
  root.playOnAwake = child.playOnAwake = false;
  root.Stop();
  EXPECT_FALSE(child.isPlaying());
  // The false argument keeps the call to this one effect, while the plain Play() further down
  // includes the children.
  root.Play(false);
  EXPECT_FALSE(child.isPlaying());
  root.Play();
  EXPECT_TRUE(child.isPlaying());
  w.Tick(0.5);
  EXPECT_GT(child.particleCount(), 0u);
  // Takes effect without a tick and clears live particles, since isStopped would stay false while
  // some remained.
  parent.SetActive(false);
  EXPECT_TRUE(child.isStopped());
  EXPECT_TRUE(root.isStopped());
}

TEST_F(LooksTest, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto& plain = w->CreateGameObject("plain").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &plain);
  GameObject& rig = w->CreateGameObject("rig");
  rig.SetTag("MainCamera");
  auto& tagged = rig.AddComponent<Camera>();
  // The tagged camera wins although the plain one was created first.
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &plain);
  tagged.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &tagged);
  w->Destroy(rig);
  // Destroy is deferred, so the frame has to end before the camera count below can drop to 1.
  w.Tick();
  EXPECT_EQ(Camera::main(), &plain);
  EXPECT_EQ(Camera::allCamerasCount(*w), 1);
}

TEST_F(LooksTest, ScreenPointsAndRaysMatchTheCameraPose) {
  // Applies to every camera, not to one. At 800 by 600 the centre is (400, 300).
  Camera::SetScreenSize(800, 600);
  GameObject& object = w->CreateGameObject("cam");
  auto& camera = object.AddComponent<Camera>();
  object.transform().SetPosition({0, 5, -10});
  object.transform().LookAt({0, 0, 0});
  EXPECT_EQ(camera.pixelWidth(), 800);
  EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);

  const glm::vec3 center = camera.WorldToScreenPoint({0, 0, 0});
  // The camera looks at the origin, so that point lands in the centre. Its z is the depth along
  // the view, here the square root of 125, about 11.18.
  ExpectNear(center, {400, 300, glm::length(glm::vec3(0, 5, -10))});
  const Ray centerRay = camera.ScreenPointToRay(glm::vec2(400, 300));
  ExpectNear(centerRay.direction, glm::normalize(glm::vec3(0, -5, 10)));
  // Rays start on the near plane and not at the camera's position.
  ExpectNear(centerRay.origin, glm::vec3(0, 5, -10) + centerRay.direction * camera.nearClipPlane);

  // Off-centre: the point's ray passes through it, and a point back-projects onto itself.
  const glm::vec3 point{3, 1, 4};
  const glm::vec3 screen = camera.WorldToScreenPoint(point);
  EXPECT_GT(screen.x, 400.0f) << "+X is to the right";
  const Ray ray = camera.ScreenPointToRay(screen);
  const glm::vec3 toPoint = point - ray.origin;
  // Takes the spot on the ray closest to the point. The two agree only if the ray really passes
  // through it.
  ExpectNear(ray.GetPoint(glm::dot(toPoint, ray.direction)), point);
  ExpectNear(camera.ScreenToWorldPoint(screen), point);

  camera.orthographic = true;
  camera.orthographicSize = 3.0f;
  // y = 600 is the top edge of the screen. In orthographic mode the ray still runs parallel to the
  // view and only its origin moves.
  const Ray ortho = camera.ScreenPointToRay(glm::vec2(400, 600));
  ExpectNear(ortho.direction, glm::normalize(glm::vec3(0, -5, 10)));
  // Depth is measured from the camera while the ray starts at the near plane, so 7 units along the
  // ray give 7 plus the near distance.
  ExpectNear(camera.WorldToScreenPoint(ortho.GetPoint(7.0f)),
             {400, 600, 7.0f + camera.nearClipPlane});
  // Without this, 800 by 600 would stay in force for later tests in the same process.
  Camera::SetScreenSize(1080, 1920);
}

TEST_F(LooksTest, LineRendererPointsInLocalOrWorldSpace) {
  GameObject& object = w->CreateGameObject("web");
  object.transform().SetPosition({1, 0, 0});
  auto& line = object.AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(1, {0, 2, 0});
  line.SetPosition(5, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line.GetWorldPosition(1), glm::vec3(0, 2, 0));
  // The stored points are not converted. The same numbers are now read relative to the object, so
  // (0, 2, 0) becomes (1, 2, 0) with the object at x = 1.
  line.useWorldSpace = false;
  EXPECT_EQ(line.GetWorldPosition(1), glm::vec3(1, 2, 0));
  // Reading past the end gives zero and does not fail, which also shows that the write to index 5
  // did not grow the line.
  EXPECT_EQ(line.GetPosition(5), glm::vec3(0));
}

TEST_F(LooksTest, SceneDataDescribesAnimatorsRenderersAndSharedNamedMaterials) {
  TypeRegistry registry;
  // Must come before Parse, which looks up component and field names in this registry.
  RegisterEngineTypes(registry);
  ContentLibrary library(".", registry);
  auto result = library.Parse(R"({"object": {"name": "Screen", "children": [
    {"name": "Panel", "components": [
      {"type": "Animator", "fields": {"updateMode": "Unscaled", "controller": {
        "states": [
          {"name": "Idle", "length": 1, "loop": true},
          {"name": "Show", "length": 0.5, "events": [{"time": 0.5, "method": "OnShowAnimationFinished"}]},
          {"name": "Hide", "length": 0.25, "events": [{"time": 0.25, "method": "OnHideAnimationFinished"}]}],
        "transitions": [{"from": "Show", "to": "Idle", "hasExitTime": true},
                        {"to": "Hide", "conditions": [{"parameter": "Hide", "mode": "If"}]}]}}},
      {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "size": [2, 2, 2],
        "material": {"name": "Ground", "color": [0, 1, 0], "floats": [{"name": "_Clip", "value": 0.5}]}}}]},
    {"name": "Other", "components": [{"type": "MeshRenderer", "fields": {"material": {"name": "Ground"}}},
      {"type": "Camera", "fields": {"orthographic": true, "backgroundColor": [0, 0, 0]}}]},
    {"name": "Plain", "components": [{"type": "MeshRenderer"},
      {"type": "ParticleSystem", "fields": {"loop": false, "playOnAwake": false, "emissionRate": 4}}]}
  ]}})",
                              "screen.json");
  ASSERT_TRUE(result.ok()) << result.error;
  GameObject& screen = Instantiate(*w, *result.value);
  GameObject& panel = screen.transform().Find("Panel")->gameObject();
  auto* anim = panel.GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->updateMode, AnimatorUpdateMode::Unscaled);
  ASSERT_EQ(anim->controller.states.size(), 3u);
  EXPECT_EQ(anim->controller.states[1].events[0].method, "OnShowAnimationFinished");
  // No state was requested and no tick has run: the first state in the list is entered on
  // creation.
  EXPECT_TRUE(anim->IsInState("Idle"));

  auto* mesh = panel.GetComponent<MeshRenderer>();
  EXPECT_EQ(mesh->mesh, PrimitiveMesh::Sphere);
  ASSERT_NE(mesh->sharedMaterial, nullptr);
  // The data gives only three numbers, so alpha comes out as 1.
  EXPECT_EQ(mesh->sharedMaterial->color(), (Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(mesh->sharedMaterial->GetFloat("_Clip"), 0.5f);
  auto* other = screen.transform().Find("Other")->gameObject().GetComponent<MeshRenderer>();
  EXPECT_EQ(other->sharedMaterial, mesh->sharedMaterial) << "same name, one shared material";
  EXPECT_TRUE(screen.transform().Find("Other")->gameObject().GetComponent<Camera>()->orthographic);
  GameObject& plain = screen.transform().Find("Plain")->gameObject();
  EXPECT_EQ(plain.GetComponent<MeshRenderer>()->sharedMaterial, nullptr);
  EXPECT_FALSE(plain.GetComponent<ParticleSystem>()->isPlaying());

  anim->Play("Show");
  w->time().SetTimeScale(0.0f);  // unscaled: screens animate while the game is paused
  // Five steps of 0.1 s reach the 0.5 s length of "Show", and its exit-time transition leads back
  // to "Idle".
  w.Tick(0.1, 5);
  EXPECT_TRUE(anim->IsInState("Idle"));
  // The transition to "Hide" has no "from", so it applies from "Idle" too. The trigger meets its
  // condition and one tick is enough.
  anim->SetTrigger("Hide");
  w.Tick(0.1);
  EXPECT_TRUE(anim->IsInState("Hide"));
}

TEST_F(LooksTest, SceneDataNamesTheFileAndPathOfAnUnknownField) {
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  ContentLibrary library(".", registry);
  // The misspelt key is the input under test; correcting it would leave the parser nothing to
  // report.
  auto result = library.Parse(R"({"object": {"name": "A", "components": [{"type": "Animator",
      "fields": {"controller": {"states": [{"name": "Idle", "lenght": 1}]}}}]}})",
                              "bad.json");
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error.find("bad.json"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("lenght"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace rv
