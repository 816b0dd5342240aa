#pragma once

#include <optional>
#include <vector>

#include "game/core/WorldInstance.h"
#include "game/heroes/HeroType.h"
#include "game/heroes/SuperPower.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiImage.h"

namespace game {

class BaseCharacter;
class UIActionButton;

// Teaches which hero to pick. While the player's racer waits at an obstacle whose power its hero
// lacks (in the first levels already as it comes up to one), a bubble beside the racer shows that
// power's symbol and the HUD buttons of the heroes that have it pulse; while an onboarding stop
// waits for a hero, that hero's power and button. Both go as soon as the racer has the power or
// the wait ends. Drawing only: it reads the racers and the track and changes nothing they do.
// On the HUD's object; runs after the camera has moved (LateUpdate). Main thread only.
class UIPowerHint final : public rv::Component {
 public:
  UIPowerHint() : Component(rv::kLateUpdate) {}

  static WorldInstance<UIPowerHint> instance;

  // Scene data.
  rv::Ref<rv::RectTransform> bubble;  // under a full-screen parent; shown and hidden as a whole
  rv::Ref<rv::UiImage> symbol;        // in the bubble: the asked power's symbol
  rv::Ref<rv::UiImage> tail;          // the bubble's tail, pointing at the racer
  int firstLevels = 3;                // levels 0 .. firstLevels-1 also hint at coming obstacles
  float sightInFirstLevels = 8.0f;    // how far ahead those levels look, in track units
  float reach = 2.5f;                 // this close to an obstacle is waiting at it (a knock-back)
  float gap = 24.0f;                  // between the racer's side and the bubble, in HUD units
  float topMargin = 330.0f;           // the HUD strips the bubble keeps clear of, in HUD units
  float bottomMargin = 430.0f;
  float beatSeconds = 0.8f;  // one pulse of the buttons

  // What the player's racer is asked for: a power, and for an onboarding stop the taught hero.
  struct Ask {
    SuperPower power{};
    std::optional<HeroType> hero;
    bool operator==(const Ask&) const = default;
  };

  // Creation: becomes `instance`, hides the bubble and learns the track's obstacles at every
  // level begin.
  void Awake() override;
  void LateUpdate() override;

  // Learns the obstacles and onboarding stops of the active scene (done at every level begin).
  void FindSites();
  // What the player's racer waits for now; none while it waits for nothing.
  std::optional<Ask> CurrentAsk() const;
  // The ask the bubble shows; none while it is hidden.
  const std::optional<Ask>& shown() const { return shown_; }
  // Whether a button's hero answers the ask.
  static bool Answers(const UIActionButton& button, const Ask& ask);

 private:
  struct Site {
    rv::Ref<rv::GameObject> object;
    float startX = 0.0f;
    float endX = 0.0f;
    SuperPower power{};
  };

  // Where the pulse is now, on real time: 0 at rest, 1 at the top of a beat.
  float Beat() const;
  void Show(const Ask& ask, const BaseCharacter& racer, float beat);
  void Hide();
  void PlaceBubble(const BaseCharacter& racer);
  void PulseButtons(const std::optional<Ask>& ask, float beat);
  // The ask of an onboarding stop that holds the race now, if that is what the site is.
  static std::optional<Ask> OnboardingAsk(const rv::GameObject& site);

  std::vector<Site> sites_;
  int level_ = 0;
  std::optional<Ask> shown_;
  rv::Subscription onLevelBegin_;
};

}  // namespace game
