#include "game/heroes/HeroPoses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <string_view>

#include "platform/engine/StatePoses.h"

namespace game {
namespace {

enum class Pose { None, Run, Fly, Swim, Climb, Swing, IceSlide, Laser, Smash, Victory, Defeat };

struct NamedPose {
  std::string_view state;
  Pose pose;
};

// The heroes' movement states all read as running, except the two that hover.
constexpr std::array<NamedPose, 21> kPoses{{
    {"Run", Pose::Run},
    {"Sprint", Pose::Run},
    {"Crouch Run", Pose::Run},
    {"Hammer Run", Pose::Run},
    {"Hero Run", Pose::Run},
    {"Shield Run", Pose::Run},
    {"Skate", Pose::Run},
    {"Stomp", Pose::Run},
    {"Prowl", Pose::Run},
    {"Flutter", Pose::Fly},
    {"Thruster Run", Pose::Fly},
    {"Swimming", Pose::Swim},
    {"Treading Water", Pose::Swim},
    {"Climbing", Pose::Climb},
    {"Swinging", Pose::Swing},
    {"Ice Slide", Pose::IceSlide},
    {"LaserBlast", Pose::Laser},
    {"Smash", Pose::Smash},
    {"Victory", Pose::Victory},
    {"Defeat", Pose::Defeat},
    {"Idle", Pose::None},
}};

constexpr float kTau = 6.2831853f;
const glm::vec3 kSide{1.0f, 0.0f, 0.0f};     // pitch axis: positive tips the head forward (+z)
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};  // roll axis: negative leans the head toward +x

// 0..1..0 twice per clip loop: one bob per stride.
float Bob(float t) { return std::abs(std::sin(t * kTau)); }

glm::mat4 Translate(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }
glm::mat4 Rotate(const glm::mat4& m, float radians, glm::vec3 axis) {
  return glm::rotate(m, radians, axis);
}

glm::mat4 PoseMatrix(Pose pose, float t) {
  switch (pose) {
    case Pose::None:
      return glm::mat4(1.0f);
    case Pose::Run:
      return Translate({0.0f, 0.08f * Bob(t), 0.0f});
    case Pose::Fly:
      return Rotate(Translate({0.0f, 0.35f + 0.06f * std::sin(t * kTau), 0.0f}), 0.35f, kSide);
    case Pose::Swim:
      return Rotate(Translate({0.0f, -0.25f, 0.0f}), 1.1f, kSide);
    case Pose::Climb:
      return Rotate(Translate({0.0f, 0.1f * Bob(t), 0.0f}), -0.3f, kForward);
    case Pose::Swing:
      // Hangs from a point above the head, so the body sweeps instead of spinning in place.
      return Translate({0.0f, 2.0f, 0.0f}) *
             Rotate(glm::mat4(1.0f), 0.5f * std::sin(t * kTau), kSide) *
             Translate({0.0f, -2.0f, 0.0f});
    case Pose::IceSlide:
      return Rotate(glm::mat4(1.0f), -0.35f, kSide);
    case Pose::Laser:
      return Rotate(Translate({0.0f, 0.0f, -0.08f * Bob(t)}), -0.08f, kSide);
    case Pose::Smash: {
      // A one-shot clip: lunge out over the first half, settle back over the second.
      const float lunge = std::sin(std::clamp(t, 0.0f, 1.0f) * kTau * 0.5f);
      return Rotate(Translate({0.0f, 0.0f, 0.4f * lunge}), 0.4f * lunge, kSide);
    }
    case Pose::Victory:
      // Four hops per two-second loop.
      return Translate({0.0f, 0.4f * Bob(t * 2.0f), 0.0f});
    case Pose::Defeat:
      return glm::scale(Rotate(glm::mat4(1.0f), 0.3f, kSide), {1.1f, 0.7f, 1.1f});
  }
  return glm::mat4(1.0f);
}

// Only the phase matters; dropping whole loops keeps sin precise on long-running clips.
glm::mat4 PoseAt(Pose pose, float normalizedTime) {
  const float phase = normalizedTime - std::floor(normalizedTime);
  return PoseMatrix(pose, pose == Pose::Smash ? normalizedTime : phase);
}

}  // namespace

void AddHeroPoses(rv::World& world) {
  rv::StatePoses& poses = rv::StatePoses::Of(world);
  for (const NamedPose& named : kPoses) {
    const Pose pose = named.pose;
    poses.Add(std::string(named.state),
              [pose](float normalizedTime) { return PoseAt(pose, normalizedTime); });
  }
}

}  // namespace game
