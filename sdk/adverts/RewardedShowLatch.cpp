/*
 * Hands out one shared record per show and lets its first end win. TakeFailure decides the record
 * at once, while TakeClose only sets closed and leaves it undecided, so its caller still has to
 * settle it through Decide.
 */
#include "sdk/adverts/RewardedShowLatch.h"

namespace sdk {

std::shared_ptr<RewardedShowLatch::Show> RewardedShowLatch::Begin() {
  current_ = std::make_shared<Show>();
  return current_;
}

void RewardedShowLatch::MarkRewarded() {
  if (current_) current_->rewarded = true;
}

std::shared_ptr<RewardedShowLatch::Show> RewardedShowLatch::TakeFailure() {
  if (!current_ || current_->closed || !Decide(*current_)) return nullptr;
  return current_;
}

std::shared_ptr<RewardedShowLatch::Show> RewardedShowLatch::TakeClose() {
  if (!current_ || current_->closed || current_->decided) return nullptr;
  current_->closed = true;
  return current_;
}

bool RewardedShowLatch::Decide(Show& show) {
  if (show.decided) return false;
  show.decided = true;
  return true;
}

}  // namespace sdk
