/*
 * Times a clip by the world's clock: Play notes the start, and Update calls FinishClip once
 * clipSeconds have passed.
 */
#include "framework/crosspromo/CreativeVideoPlayer.h"

#include "platform/engine/World.h"

namespace Halvora::CrossPromo {

void CreativeVideoPlayer::Play() {
  playing_ = true;
  startedAt_ = world().clock().Now();
}

void CreativeVideoPlayer::Stop() { playing_ = false; }

void CreativeVideoPlayer::FinishClip() {
  if (!playing_) return;
  if (isLooping) {
    startedAt_ = world().clock().Now();
  } else {
    playing_ = false;
  }
  // Raised after the state is settled, so a handler's own Play or Stop holds.
  LoopPointReached.Raise();
}

void CreativeVideoPlayer::Update() {
  if (playing_ && world().clock().Now() - startedAt_ >= clipSeconds) FinishClip();
}

}  // namespace Halvora::CrossPromo
