/*
 * Keeps displayMoney following the wallet's amount and writes it to the labels. Start and, with
 * INSTANT, the wallet's change event go through RefreshInstant, which copies the amount and writes
 * at once. Update polls the wallet as well, lets Step choose the next value and calls Refresh only
 * when that value differs from lastDisplayMoney. Without a wallet both paths leave the labels
 * alone.
 */
#include "game/screens/UIBaseCurrencyDisplay.h"

#include "game/economy/BaseCurrency.h"
#include "game/economy/Currency.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {
namespace {

constexpr double kDecimalPlaces = 2;

bool CountsWhenAdding(NumberBehaviour behaviour) {
  return behaviour == NumberBehaviour::COUNT_WHEN_ADDING ||
         behaviour == NumberBehaviour::COUNT_BOTH;
}

bool CountsWhenSpending(NumberBehaviour behaviour) {
  return behaviour == NumberBehaviour::COUNT_WHEN_SPENDING ||
         behaviour == NumberBehaviour::COUNT_BOTH;
}

}  // namespace

UIBaseCurrencyDisplay::UIBaseCurrencyDisplay() : rv::Component(rv::kUpdate) {}

void UIBaseCurrencyDisplay::RefreshInstant() {
  if (currency == nullptr) return;
  displayMoney = currency->amount();
  Refresh();
}

void UIBaseCurrencyDisplay::Refresh() {
  const std::string shown = Currency::Format(displayMoney, kDecimalPlaces, false);
  for (const rv::Ref<rv::UiText>& label : text) {
    if (rv::UiText* live = label.get()) live->text = shown;
  }
}

// The wallet and numberBehaviour are read here once for the subscription, so they must be set
// before creation for the event to be followed. Update reads both afresh and picks up later
// changes.
void UIBaseCurrencyDisplay::Awake() {
  text.clear();
  for (rv::UiText* label : gameObject().GetComponentsInChildren<rv::UiText>(true)) {
    text.emplace_back(label);
  }
  if (currency != nullptr && numberBehaviour == NumberBehaviour::INSTANT) {
    walletChanged_ = currency->onChanged.Subscribe([this] { RefreshInstant(); });
  }
}

void UIBaseCurrencyDisplay::OnDestroy() { walletChanged_.Reset(); }

void UIBaseCurrencyDisplay::Start() { RefreshInstant(); }

void UIBaseCurrencyDisplay::Update() {
  if (currency == nullptr) return;
  const double target = currency->amount();
  if (displayMoney < target) {
    displayMoney = Step(displayMoney, target, CountsWhenAdding(numberBehaviour));
  } else if (displayMoney > target) {
    displayMoney = Step(displayMoney, target, CountsWhenSpending(numberBehaviour));
  }
  if (displayMoney != lastDisplayMoney) {
    lastDisplayMoney = displayMoney;
    Refresh();
  }
}

// Closes a share dt * countSpeed of the gap, so the count slows as it nears the target. With speed
// 5 and a 0.02 s frame, a gap of 100 shrinks by 10, then by 9; from 0.2 s per frame it lands at
// once.
double UIBaseCurrencyDisplay::Step(double shown, double target, bool counts) const {
  if (!counts) return target;
  const double dt = world().time().deltaTime();
  const double next = shown + (target - shown) * dt * countSpeed;
  // A step that reaches or passes the amount (a long frame, a high speed) lands on it.
  const bool passed = shown < target ? next >= target : next <= target;
  return passed ? target : next;
}

}  // namespace game
