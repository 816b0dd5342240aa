#pragma once

namespace rv {
class FakeInputSource;
class UiButton;
class World;
}  // namespace rv

namespace app {

// Taps interface buttons the way a player's finger does: a press and a release at the button's
// centre through the scripted input source, which the input spreads over two frames and the event
// system turns into a click at the start of the second. One tap at a time. Main thread only.
class ScreenTaps {
 public:
  ScreenTaps(rv::World& world, rv::FakeInputSource& source);

  // Whether a tap at the button's centre would reach it now: it is active, enabled and
  // interactable and nothing lies above it there.
  bool Reachable(const rv::UiButton& button) const;
  // Queues a tap on the button; false, with nothing queued, while a tap is still on its way or
  // when the button is not reachable.
  bool Tap(const rv::UiButton& button);
  // A tap was queued and its click frame has not begun yet.
  bool busy() const;

 private:
  rv::World* world_;
  rv::FakeInputSource* source_;
  long long clickFrame_ = -1;  // the input frame in which the last tap's click happens
};

}  // namespace app
