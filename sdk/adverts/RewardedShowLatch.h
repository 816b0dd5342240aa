#pragma once

#include <memory>

namespace sdk {

// Keeps one record per rewarded show so that each show ends in exactly one outcome: the first
// of "failed to play" and "closed" decides it and the other is ignored, and a reward marks the
// show it belongs to, so a new show started during an earlier show's end-of-video wait cannot
// take that show's reward away. Main thread only.
class RewardedShowLatch {
 public:
  struct Show {
    bool rewarded = false;
    bool closed = false;   // the close came first: the end-of-video wait decides
    bool decided = false;  // the outcome has been given
  };

  // A new show becomes the current one.
  std::shared_ptr<Show> Begin();
  // The reward belongs to the current show, also after its close (a late reward).
  void MarkRewarded();
  // The current show, when the failure is the first end it sees; it is then decided.
  std::shared_ptr<Show> TakeFailure();
  // The current show, when the close is the first end it sees.
  std::shared_ptr<Show> TakeClose();
  // Marks the show decided; false when it already was.
  static bool Decide(Show& show);

 private:
  std::shared_ptr<Show> current_;
};

}  // namespace sdk
