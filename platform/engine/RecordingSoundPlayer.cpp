#include "platform/engine/RecordingSoundPlayer.h"

#include "platform/engine/Time.h"

namespace rv {

void RecordingSoundPlayer::Play(SoundShape shape, const Time& now) {
  const auto index = static_cast<std::size_t>(shape);
  if (index >= static_cast<std::size_t>(kSoundShapeCount)) return;
  ++counts_[index];
  ++total_;
  if (keep_ == 0) return;
  if (played_.size() == keep_) played_.pop_front();
  played_.push_back({shape, now.realtimeSinceStartup(), now.time(), now.frameCount()});
}

void RecordingSoundPlayer::Clear() {
  played_.clear();
  for (int& count : counts_) count = 0;
  total_ = 0;
}

}  // namespace rv
