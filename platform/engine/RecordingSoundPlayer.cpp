/*
 * Records plays in a vector that is trimmed in blocks, while separate counters go on counting the
 * plays that were dropped.
 */
#include "platform/engine/RecordingSoundPlayer.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace rv {

void RecordingSoundPlayer::Play(SoundShape shape, const Time& now) {
  const auto index = static_cast<std::size_t>(shape);
  if (index >= static_cast<std::size_t>(kSoundShapeCount)) return;
  ++counts_[index];
  ++total_;
  if (keep_ == 0) return;
  if (played_.capacity() < 2 * keep_) played_.reserve(2 * keep_);
  // With a keep of 4096, the play that finds 8192 records first drops the oldest 4096, leaving
  // 4097 after the push.
  if (played_.size() == 2 * keep_) played_.erase(played_.begin(), played_.begin() + keep_);
  played_.push_back({shape, now.realtimeSinceStartup(), now.time(), now.frameCount()});
}

std::span<const PlayedSound> RecordingSoundPlayer::played() const {
  const std::span<const PlayedSound> all(played_);
  return all.last(std::min(all.size(), keep_));
}

void RecordingSoundPlayer::Clear() {
  played_.clear();
  for (int& count : counts_) count = 0;
  total_ = 0;
}

}  // namespace rv
