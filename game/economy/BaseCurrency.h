#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace rv {
class PlayerPrefs;
}

namespace game {

// A wallet: a whole amount stored as text under the preference key `id` of the current world's
// store, cached here so that reads never touch the store after the first. Every change is rounded
// up to a whole amount (spending is adding a negative amount: -150.4 takes 150 off).
//
// The text is written in the invariant general form (15 significant digits, "1E+20") and read
// with '.' or ',' as the decimal point. A text that is no number reads as 0, with one console
// error naming the key; the text itself is left as it is until the next change.
//
// Two wallets with the same id cache separately; keep one per id. Main thread only.
class BaseCurrency {
 public:
  // Stores `defaultAmount` under `id` when the store has no such key. Needs a current World.
  BaseCurrency(std::string id, double defaultAmount);
  virtual ~BaseCurrency() = default;
  BaseCurrency(const BaseCurrency&) = delete;
  BaseCurrency& operator=(const BaseCurrency&) = delete;

  // Raised after every change through Add or Set, also when the amount stayed the same, unless
  // the change asked for no event.
  rv::Event<> onChanged;

  const std::string& id() const { return id_; }
  // Reads the store only on the first call after creation or after Set.
  double amount() const;

  // New amount = ceil(amt) + amount. Refused with a console error (nothing stored, no event)
  // when `amt` or the result is not finite.
  void Add(double amt, bool noEvent = false);
  // Stores ceil(amt); refused like Add. The next read parses the stored text again.
  void Set(double amt, bool noEvent = false);
  // amount >= ceil(amt).
  bool CanAfford(double amt) const;

 private:
  void Store(double wholeAmount, bool noEvent);
  double ReadStored() const;
  rv::PlayerPrefs& prefs() const;

  std::string id_;
  mutable double cachedAmount_ = 0.0;
  mutable bool dirty_ = true;  // the cache must be read from the store
};

}  // namespace game
