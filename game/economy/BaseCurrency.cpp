/*
 * Keeps a wallet's amount as text in the current world's preferences, with a cached number in
 * front of it. Add and Set round their argument up, refuse what is not finite and pass the rest to
 * Store, which writes the text, then the cache, then raises the event. Reads go through amount(),
 * which parses the text only while the cache is marked stale.
 */
#include "game/economy/BaseCurrency.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/economy/NumberFormat.h"
#include "platform/engine/Console.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// 15 significant digits: the default conversion of a double.
constexpr int kStoredDigits = 15;

std::string StoredText(double amount) {
  return NumberFormat::Invariant().FormatGeneral(amount, kStoredDigits);
}

}  // namespace

BaseCurrency::BaseCurrency(std::string id, double defaultAmount) : id_(std::move(id)) {
  rv::PlayerPrefs& store = prefs();
  if (!store.HasKey(id_)) store.SetString(id_, StoredText(defaultAmount));
}

double BaseCurrency::amount() const {
  if (dirty_) {
    cachedAmount_ = ReadStored();
    dirty_ = false;
  }
  return cachedAmount_;
}

void BaseCurrency::Add(double amt, bool noEvent) {
  // Only the argument is rounded up: adding 2.1 to 10 gives 13, adding -2.1 gives 8. As amount()
  // is finite, the check below catches an infinite or NaN argument as well as an overflowing sum.
  const double next = std::ceil(amt) + amount();
  if (!std::isfinite(next)) {
    rv::Console::Error("Wallet '" + id_ + "': refused to add " + StoredText(amt) + " to " +
                       StoredText(amount()) + " (the result would not be a finite number)");
    return;
  }
  Store(next, noEvent);
}

void BaseCurrency::Set(double amt, bool noEvent) {
  if (!std::isfinite(amt)) {
    rv::Console::Error("Wallet '" + id_ + "': refused to set the amount to " + StoredText(amt) +
                       " (only finite numbers can be stored)");
    return;
  }
  Store(std::ceil(amt), noEvent);
}

bool BaseCurrency::CanAfford(double amt) const { return amount() >= std::ceil(amt); }

void BaseCurrency::Store(double wholeAmount, bool noEvent) {
  if (wholeAmount == 0.0) wholeAmount = 0.0;  // no negative zero in the cache
  // Written before the event, so a handler that calls amount() gets the new value from cache and
  // store alike.
  prefs().SetString(id_, StoredText(wholeAmount));
  cachedAmount_ = wholeAmount;
  if (!noEvent) onChanged.Raise();
}

double BaseCurrency::ReadStored() const {
  const rv::PlayerPrefs& store = prefs();
  // A value of another type under the key reads as an empty text and is reported below.
  const std::string text = store.HasKey(id_) ? store.GetString(id_) : std::string("0");
  if (auto parsed = NumberFormat::ParseDouble(text)) return *parsed;
  rv::Console::Error("Wallet '" + id_ + "': the stored text \"" + text +
                     "\" is not a number; the amount reads as 0 until the next change");
  return 0.0;
}

// Looked up on each call, so the wallet follows a change of World.
rv::PlayerPrefs& BaseCurrency::prefs() const {
  rv::World* world = rv::World::Current();
  if (world == nullptr) {
    throw std::logic_error("Wallet '" + id_ + "' needs a World for its preferences");
  }
  return world->prefs();
}

}  // namespace game
