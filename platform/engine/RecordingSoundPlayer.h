#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Sound.h"

namespace rv {

// One sound that was played, with the world's clocks at that moment.
struct PlayedSound {
  SoundShape shape = SoundShape::Click;
  double realTime = 0.0;  // real time since start-up
  float gameTime = 0.0f;
  int frame = 0;
};

// The sound player of headless runs and tests: nothing is heard, every play is recorded. It keeps
// the latest `keep` plays (so a long run does not grow without end) and counts all of them.
class RecordingSoundPlayer final : public SoundPlayer {
 public:
  static constexpr std::size_t kDefaultKeep = 4096;

  explicit RecordingSoundPlayer(std::size_t keep = kDefaultKeep) : keep_(keep) {}

  void Play(SoundShape shape, const Time& now) override;

  // The latest plays (at most `keep`), oldest first; valid until the next play.
  std::span<const PlayedSound> played() const;
  // Every play of the shape since the start or the last Clear, also those no longer kept.
  int Count(SoundShape shape) const { return counts_[static_cast<std::size_t>(shape)]; }
  int total() const { return total_; }
  void Clear();

 private:
  std::size_t keep_;
  // Up to twice `keep` plays, the latest last; the older half goes at once when it is full, so a
  // play moves each record at most once and allocates nothing after the first.
  std::vector<PlayedSound> played_;
  int counts_[kSoundShapeCount] = {};
  int total_ = 0;
};

}  // namespace rv
