#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"

namespace game {

// A dressable presenter character with facial expressions and happy, sad and crying reactions.
// Scenes drive it (through their own events); no game code calls it. Main thread only.
class CasualCharacter final : public rv::Component {
 public:
  // One piece of clothing or hair that the style can show.
  struct BodyPart {
    std::string name;
    rv::Ref<rv::GameObject> part;
  };
  // The names of the parts to show, one per list.
  struct Style {
    std::string hair;
    std::string hat;
    std::string shirt;
    std::string pants;
    std::string shoes;
    std::string outfit;
  };
  // A face texture, named by the image it shows.
  struct Expression {
    std::string name;
    std::string texture;
  };
  using Callback = std::function<void()>;

  CasualCharacter();

  rv::Ref<rv::Animator> anim;  // found on creation
  rv::Ref<rv::GameObject> hairAuto;
  rv::Ref<rv::GameObject> hatsAuto;
  rv::Ref<rv::GameObject> shirtsAuto;
  rv::Ref<rv::GameObject> pantsAuto;
  rv::Ref<rv::GameObject> shoesAuto;
  rv::Ref<rv::GameObject> outfitsAuto;
  std::vector<BodyPart> hair;
  std::vector<BodyPart> hats;
  std::vector<BodyPart> shirts;
  std::vector<BodyPart> pants;
  std::vector<BodyPart> shoes;
  std::vector<BodyPart> outfits;
  Style style;
  std::vector<Expression> expressions;
  rv::Ref<rv::Renderer> expressionPlate;  // the face; its main texture shows the expression
  rv::Ref<rv::GameObject> tears;

  const std::vector<std::string> sadExpressions;
  const std::vector<std::string> cryingExpressions;
  const std::vector<std::string> happyExpressions;

  // The tear material's clip goes 0 -> 1 over this many game seconds; the crying callback is
  // also called after this many real seconds.
  static constexpr float kTearTime = 2.0f;
  static constexpr float kIdleFade = 0.5f;
  static constexpr int kSadAnimations = 13;  // "Animation" 0..12

  bool isCrying() const { return isCrying_; }

  // Creation: finds the animation controller.
  void Awake() override;

  // Shows exactly the parts whose names the style gives, in each of the six lists.
  void RefreshStyle();
  // Refills the six lists from the direct children of the "auto" nodes (scene authoring).
  void AutoFill();
  void DoSadReaction(bool crying, Callback onFinished);
  void DoHappyReaction(Callback onFinished);
  void SetExpresion(std::string_view id);
  void Idle();
  void HappyJump();
  void PlayAnimation(std::string_view sequence);
  // Animation event at the end of a reaction: calls the remembered callback once.
  void OnAnimationFinished();

 private:
  void ShowRandomExpression(const std::vector<std::string>& names);
  void SetTearClip(float clip);
  rv::Routine RunTears();

  Callback callback_;
  bool isCrying_ = false;
  rv::RoutineId tearRoutine_ = 0;
};

}  // namespace game
