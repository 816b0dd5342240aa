/*
 * Decides each frame what the player's racer is being asked for, then shows it as a bubble beside
 * the racer and as pulsing hero buttons. `FindSites` stores the track's sites sorted by where they
 * start, once per level begin. `LateUpdate` takes the ask from `CurrentAsk`, which walks that
 * sorted list, and feeds one beat value to both the buttons and the bubble so that they move
 * together. `shown_` remembers the displayed ask and is emptied whenever the bubble is hidden.
 */
#include "game/screens/UIPowerHint.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/TriggerOnboarding.h"
#include "game/heroes/HeroFigures.h"
#include "game/obstacles/ITrackSite.h"
#include "game/racers/PlayerCharacter.h"
#include "game/screens/TeachingSymbols.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UIHudScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.2831853f;
// How far past a volume's end the racer's root is once its body has left it.
constexpr float kClearance = 0.5f;
// How far the tail reaches into the bubble, over its outline, in HUD units.
constexpr float kTailOverlap = 12.0f;
// How much the bubble grows at the top of a beat.
constexpr float kBubbleGrowth = 0.08f;

// Walks the tree depth first and drops an inactive object with everything below it. A site that is
// inactive at level begin is therefore not learned until `FindSites` runs again.
void CollectSites(const rv::GameObject& object, std::vector<const rv::GameObject*>& found) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<ITrackSite>() != nullptr) found.push_back(&object);
  for (const rv::Transform* child : object.transform().children())
    CollectSites(child->gameObject(), found);
}

// The racer's box in the world: its capsule's, else a body's height above its feet.
rv::Bounds BodyOf(const BaseCharacter& racer) {
  if (const rv::CharacterController* capsule = racer.controller.get()) return capsule->bounds();
  const glm::vec3 feet = racer.transform().position();
  // Without a capsule the box is 1 unit wide and deep and 2 units high, standing on the racer's
  // position.
  return {feet - glm::vec3(0.5f, 0.0f, 0.5f), feet + glm::vec3(0.5f, 2.0f, 0.5f)};
}

}  // namespace

WorldInstance<UIPowerHint> UIPowerHint::instance;

void UIPowerHint::Awake() {
  instance = this;
  Hide();
  onLevelBegin_ = GameEvents::onLevelBegin.Subscribe([this] { FindSites(); });
}

// Rebuilds the list from nothing, so sites of the previous level do not linger. Only the extent
// along x is kept, the axis on which `CurrentAsk` compares the racer with the sites.
void UIPowerHint::FindSites() {
  sites_.clear();
  std::vector<const rv::GameObject*> found;
  for (const rv::GameObject* root : world().activeScene().rootObjects()) CollectSites(*root, found);
  for (const rv::GameObject* object : found) {
    const ITrackSite& site = *object->GetComponent<ITrackSite>();
    Site entry;
    entry.object = rv::Ref<rv::GameObject>(const_cast<rv::GameObject*>(object));
    entry.power = site.sitePower();
    const rv::GameObject& volume = site.siteVolume();
    if (const auto* collider = volume.GetComponentInChildren<rv::Collider>(true)) {
      const rv::Bounds bounds = collider->bounds();
      entry.startX = bounds.min.x;
      entry.endX = bounds.max.x;
    } else {
      // Without a collider the site shrinks to a single point on x.
      entry.startX = entry.endX = volume.transform().position().x;
    }
    sites_.push_back(entry);
  }
  // `CurrentAsk` lets the first site not yet passed decide, so it depends on this order. The
  // stable sort keeps sites with equal starts in the order the scene walk found them.
  std::stable_sort(sites_.begin(), sites_.end(),
                   [](const Site& a, const Site& b) { return a.startX < b.startX; });
  // The level number is read here once and kept until the next level begin; without a manager it
  // counts as level 0, which gets the longer sight while `firstLevels` is above 0.
  const GameManager* loop = GameManager::instance.In(world()).get();
  level_ = loop != nullptr ? loop->level() : 0;
}

std::optional<UIPowerHint::Ask> UIPowerHint::CurrentAsk() const {
  const PlayerCharacter* player = PlayerCharacter::instance.In(world()).get();
  if (player == nullptr || player->hasEnded || player->isDead || player->currentHero == nullptr)
    return std::nullopt;
  const float x = player->transform().position().x;
  // With the default values this is 8 units in levels 0 to 2 and 2.5 from level 3 on. The maximum
  // keeps the early levels from seeing less far than `reach`.
  const float sight = level_ < firstLevels ? std::max(sightInFirstLevels, reach) : reach;
  for (const Site& site : sites_) {
    const rv::GameObject* object = site.object.get();
    // A site ending at x = 10 stays in question until the racer's root is beyond 10.5. Sites whose
    // object is gone or switched off are passed over without being removed from the list.
    if (object == nullptr || !object->activeInHierarchy() || x > site.endX + kClearance) continue;
    // Tested before distance and power, because a stop that is holding the race asks for its hero
    // whatever powers the racer already has.
    if (std::optional<Ask> stop = OnboardingAsk(*object)) return stop;
    if (site.power == SuperPower{}) continue;  // a stop that does not hold the race
    // For a site starting at x = 20 the ask begins at 17.5 with a sight of 2.5, or at 12 with a
    // sight of 8. This returns instead of continuing because later sites start no earlier: while
    // the nearest obstacle is out of sight or already answered, nothing behind it is hinted at.
    if (x < site.startX - sight || player->HasSuperpower(site.power)) return std::nullopt;
    return Ask{site.power, std::nullopt};
  }
  return std::nullopt;
}

// Only the hero's first listed power goes into the ask, for the symbol. A hero without powers
// yields the empty power, but the ask still carries the hero type, so its button can be matched.
std::optional<UIPowerHint::Ask> UIPowerHint::OnboardingAsk(const rv::GameObject& site) {
  const auto* stop = site.GetComponent<TriggerOnboarding>();
  if (stop == nullptr || !stop->triggered() || stop->finished() || stop->hero == nullptr)
    return std::nullopt;
  const std::vector<SuperPower> powers = PowersIn(stop->hero->superPowers);
  return Ask{powers.empty() ? SuperPower{} : powers.front(), stop->hero->type};
}

// An ask that names a hero is answered by that hero type alone; otherwise every hero with the
// power answers, so several buttons may pulse at once.
bool UIPowerHint::Answers(const UIActionButton& button, const Ask& ask) {
  if (button.hero == nullptr) return false;
  return ask.hero ? button.hero->type == *ask.hero : button.hero->HasPower(ask.power);
}

void UIPowerHint::LateUpdate() {
  const UIHudScreen* hud = UIHudScreen::instance.In(world()).get();
  const bool racing = hud != nullptr && hud->isVisible();
  const std::optional<Ask> ask = racing ? CurrentAsk() : std::nullopt;
  const float beat = Beat();
  // Called even without an ask, since this is also what stops buttons that were pulsing in the
  // frame before.
  PulseButtons(ask, beat);
  const PlayerCharacter* player = PlayerCharacter::instance.In(world()).get();
  if (ask && player != nullptr) {
    Show(*ask, *player, beat);
  } else {
    Hide();
  }
}

// A raised cosine over one period: with 0.8 seconds the value is 0 at the start, 0.5 after 0.2 s,
// 1 after 0.4 s and back to 0 at 0.8 s. A period of zero or less gives a constant 0 and avoids the
// division.
float UIPowerHint::Beat() const {
  if (beatSeconds <= 0.0f) return 0.0f;
  const float phase = std::fmod(world().time().unscaledTime() / beatSeconds, 1.0f);
  return 0.5f - 0.5f * std::cos(kTwoPi * phase);
}

void UIPowerHint::Show(const Ask& ask, const BaseCharacter& racer, float beat) {
  // The sprite is assigned only when the ask changes. An empty `shown_` differs from any ask, so
  // the first frame after `Hide` assigns it again.
  if (shown_ != ask) {
    if (rv::UiImage* image = symbol.get()) AssignPowerSymbolSprite(image->sprite, ask.power);
    shown_ = ask;
  }
  PlaceBubble(racer);
  // The bubble beats with the buttons it points to.
  if (rv::RectTransform* rect = bubble.get()) {
    const float scale = 1.0f + kBubbleGrowth * beat;
    rect->transform().SetLocalScale({scale, scale, scale});
  }
}

void UIPowerHint::Hide() {
  shown_.reset();
  if (rv::RectTransform* rect = bubble.get(); rect != nullptr && rect->gameObject().activeSelf())
    rect->gameObject().SetActive(false);
}

void UIPowerHint::PlaceBubble(const BaseCharacter& racer) {
  rv::RectTransform* rect = bubble.get();
  const rv::Camera* camera = rv::Camera::main(world());
  rv::Transform* parent = rect != nullptr ? rect->transform().parent() : nullptr;
  const auto* area =
      parent != nullptr ? parent->gameObject().GetComponent<rv::RectTransform>() : nullptr;
  // Without a parent rectangle or a main camera there is nothing to measure against, so the bubble
  // keeps its current place and visibility.
  if (area == nullptr || camera == nullptr) return;
  const rv::Bounds body = BodyOf(racer);
  const glm::vec3 head = camera->WorldToScreenPoint({body.center().x, body.max.y, body.center().z});
  const glm::vec3 middle = camera->WorldToScreenPoint(body.center());
  // Both points need a positive depth, otherwise their screen positions are of no use for placing
  // and the bubble is switched off. `shown_` keeps the ask meanwhile, and the bubble returns once
  // both are in view.
  const bool inView = head.z > 0.0f && middle.z > 0.0f;
  if (rect->gameObject().activeSelf() != inView) rect->gameObject().SetActive(inView);
  if (!inView) return;

  // In the area's units, from its lower-left corner, where the bubble's anchors sit.
  const rv::UiFrame frame = area->frame();
  const glm::vec2 size = frame.rect.size;
  const glm::vec2 top = frame.ToLocal(glm::vec2(head)) - frame.rect.min;
  const glm::vec2 centre = frame.ToLocal(glm::vec2(middle)) - frame.rect.min;
  const float radius = rect->sizeDelta().x * 0.5f;
  // The racer's half width on screen is estimated as half the distance from head to middle, at
  // least 8 units: 60 units apart gives 30. With a gap of 24 and a bubble radius of 70, the
  // bubble's centre then lies 124 units from the racer's.
  const float halfBody = std::max(std::abs(top.y - centre.y) * 0.5f, 8.0f);
  const float offset = halfBody + gap + radius;
  // Beside the racer on the side with more room, at the height of its head.
  bool right = centre.x >= size.x * 0.5f;
  if (right && centre.x + offset + radius > size.x) right = false;
  // Tested last, so when the bubble fits on neither side it ends up on the right, and the clamp
  // below pulls it back into the area.
  if (!right && centre.x - offset - radius < 0.0f) right = true;
  glm::vec2 place{centre.x + (right ? offset : -offset), top.y};
  // `std::clamp` requires the lower bound not to exceed the upper one; the inner maximum
  // guarantees that even when the area is smaller than the bubble. With the default margins, a
  // radius of 70 and a height of 1920, y stays between 500 and 1520.
  place.x = std::clamp(place.x, radius, std::max(radius, size.x - radius));
  place.y = std::clamp(place.y, bottomMargin + radius,
                       std::max(bottomMargin + radius, size.y - topMargin - radius));
  rect->SetAnchors({0.0f, 0.0f});
  rect->SetAnchoredPosition(place);

  if (rv::UiImage* pointer = tail.get()) {
    pointer->sprite = right ? kHintTailLeftSprite : kHintTailRightSprite;
    if (auto* tailRect = pointer->gameObject().GetComponent<rv::RectTransform>()) {
      // A bubble to the right of the racer carries its tail on its left edge, and the reverse. The
      // pivot is the tail's opposite edge, so the tail sits outside the bubble except for the
      // overlap shifted in below.
      tailRect->SetAnchors({right ? 0.0f : 1.0f, 0.5f});
      tailRect->SetPivot({right ? 1.0f : 0.0f, 0.5f});
      // Aimed at the racer's middle as far as the bubble's round side allows.
      const float aim = std::clamp(centre.y - place.y, -radius * 0.5f, radius * 0.5f);
      tailRect->SetAnchoredPosition({right ? kTailOverlap : -kTailOverlap, aim});
    }
  }
}

// Each button found gets either the beat or a stop every frame, so a change of ask needs no record
// of which buttons were pulsing.
void UIPowerHint::PulseButtons(const std::optional<Ask>& ask, float beat) {
  const UIHudScreen* hud = UIHudScreen::instance.In(world()).get();
  if (hud == nullptr) return;
  for (const rv::Ref<rv::GameObject>& object : hud->actionButtons) {
    UIActionButton* button = UIHudScreen::ButtonOf(object);
    if (button == nullptr) continue;
    if (ask && Answers(*button, *ask)) {
      button->Pulse(beat);
    } else {
      button->StopPulse();
    }
  }
}

}  // namespace game
