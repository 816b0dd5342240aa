/*
 * Plays facial and body reactions and dresses the character. A reaction remembers one callback,
 * shows a random face and fires an animator trigger; the OnAnimationFinished message later
 * releases the callback. Crying also shows the tears, runs a routine that steps their clip, and
 * schedules a delayed call. Clothing works separately: AutoFill() builds the part lists and
 * RefreshStyle() compares them with `style`, and neither calls the other. Scene references are
 * checked before use, so an unset one skips its step.
 */
#include "game/racers/CasualCharacter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/utility/CInvoker.h"
#include "platform/engine/Random.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

namespace {

// Names must match exactly. Entries that share the name all show, a name found nowhere hides the
// whole list, and parts that are gone are skipped.
void ShowMatching(std::vector<CasualCharacter::BodyPart>& parts, const std::string& name) {
  for (CasualCharacter::BodyPart& entry : parts) {
    if (rv::GameObject* part = entry.part.get()) part->SetActive(entry.name == name);
  }
}

// The list is cleared before the node check, so a missing node leaves it empty instead of keeping
// the old entries.
void FillFrom(const rv::Ref<rv::GameObject>& node, std::vector<CasualCharacter::BodyPart>& parts) {
  parts.clear();
  if (!node) return;
  for (rv::Transform* child : node->transform().children()) {
    rv::GameObject& part = child->gameObject();
    parts.push_back({part.name(), rv::Ref<rv::GameObject>(part)});
  }
}

}  // namespace

CasualCharacter::CasualCharacter()
    : sadExpressions{"angry1", "angry2", "angry3", "shock1", "shock2"},
      cryingExpressions{"cry1", "cry2", "cry3"},
      happyExpressions{"laugh1", "laugh2"} {
  RegisterMessage("OnAnimationFinished", [this](const rv::MessageArg&) { OnAnimationFinished(); });
}

void CasualCharacter::Awake() {
  rv::Animator* animator = gameObject().GetComponent<rv::Animator>();
  if (animator == nullptr) animator = gameObject().GetComponentInChildren<rv::Animator>(true);
  anim = rv::Ref<rv::Animator>(animator);
}

void CasualCharacter::RefreshStyle() {
  ShowMatching(hair, style.hair);
  ShowMatching(hats, style.hat);
  ShowMatching(shirts, style.shirt);
  ShowMatching(pants, style.pants);
  ShowMatching(shoes, style.shoes);
  ShowMatching(outfits, style.outfit);
}

void CasualCharacter::AutoFill() {
  FillFrom(hairAuto, hair);
  FillFrom(hatsAuto, hats);
  FillFrom(shirtsAuto, shirts);
  FillFrom(pantsAuto, pants);
  FillFrom(shoesAuto, shoes);
  FillFrom(outfitsAuto, outfits);
}

void CasualCharacter::DoSadReaction(bool crying, Callback onFinished) {
  // A callback still waiting from an earlier reaction is replaced here without being called.
  callback_ = std::move(onFinished);
  rv::Animator* animator = anim.get();
  if (!crying) {
    ShowRandomExpression(sadExpressions);
    const int variant = rv::Random::Shared().Range(0, kSadAnimations);
    if (animator != nullptr) {
      // The variant is set before the trigger, so the transition that the trigger starts already
      // sees it.
      animator->SetInteger("Animation", variant);
      animator->SetTrigger("Sad");
    }
    return;
  }
  ShowRandomExpression(cryingExpressions);
  if (animator != nullptr) {
    animator->SetInteger("Animation", 0);
    animator->SetTrigger("Crying");
  }
  if (rv::GameObject* drops = tears.get()) drops->SetActive(true);
  // Two tear routines running together would both write the clip, each from its own progress.
  if (tearRoutine_ != 0) StopRoutine(tearRoutine_);
  tearRoutine_ = StartRoutine(RunTears());
  isCrying_ = true;
  // The lambda takes its own copy, so OnAnimationFinished() emptying callback_ does not cancel the
  // delayed call.
  if (callback_) {
    // Called in addition to OnAnimationFinished, as long as the character is still there.
    Halvora::Utility::CInvoker::InvokeDelayed(
        [self = rv::Ref<CasualCharacter>(this), call = callback_] {
          if (self) call();
        },
        kTearTime);
  }
}

void CasualCharacter::DoHappyReaction(Callback onFinished) {
  callback_ = std::move(onFinished);
  ShowRandomExpression(happyExpressions);
  const int variant = rv::Random::Shared().Range(0, 2);
  if (rv::Animator* animator = anim.get()) {
    animator->SetInteger("Animation", variant);
    animator->SetTrigger("Happy");
  }
}

void CasualCharacter::SetExpresion(std::string_view id) {
  auto found = std::find_if(expressions.begin(), expressions.end(),
                            [id](const Expression& entry) { return entry.name == id; });
  // An unknown id keeps the current face.
  if (found == expressions.end()) return;
  if (rv::Renderer* face = expressionPlate.get()) {
    face->material().SetMainTexture(std::make_shared<rv::Texture>(found->texture, 0, 0));
  }
}

void CasualCharacter::Idle() {
  if (rv::Animator* animator = anim.get()) animator->CrossFade("Idle", kIdleFade);
  if (rv::GameObject* drops = tears.get()) drops->SetActive(false);
  isCrying_ = false;
}

void CasualCharacter::HappyJump() { PlayAnimation("Joyful Jump"); }

void CasualCharacter::PlayAnimation(std::string_view sequence) {
  if (rv::Animator* animator = anim.get()) animator->Play(sequence);
}

void CasualCharacter::OnAnimationFinished() {
  if (!callback_) return;
  // Emptied before the call, so a callback that starts another reaction can store a new one
  // without it being wiped afterwards.
  Callback call = std::move(callback_);
  callback_ = nullptr;
  call();
}

void CasualCharacter::ShowRandomExpression(const std::vector<std::string>& names) {
  // Without names, index 0 would already be out of range.
  if (names.empty()) return;
  SetExpresion(names[static_cast<std::size_t>(
      rv::Random::Shared().Range(0, static_cast<int>(names.size())))]);
}

void CasualCharacter::SetTearClip(float clip) {
  rv::GameObject* drops = tears.get();
  if (drops == nullptr) return;
  if (auto* renderer = drops->GetComponent<rv::Renderer>())
    renderer->material().SetFloat("_Clip", clip);
}

rv::Routine CasualCharacter::RunTears() {
  float clip = 0.0f;
  SetTearClip(clip);
  while (clip < 1.0f) {
    co_await rv::NextFrame();
    // A 0.02 s frame adds 0.02 / 2 = 0.01, so the run takes about 100 frames. The cap makes the
    // last value written exactly 1, which also ends the loop.
    clip = std::min(1.0f, clip + world().time().deltaTime() / kTearTime);
    SetTearClip(clip);
  }
}

}  // namespace game
