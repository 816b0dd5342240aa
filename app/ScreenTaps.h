#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <utility>

namespace rv {
class UiButton;
class World;
}  // namespace rv

namespace app {

// Taps interface buttons the way a player's finger does: a press and a release at the button's
// centre through an input source (the scripted one headless, the window's own in the window),
// which the input spreads over two frames and the event system turns into a click at the start
// of the second. One tap at a time. Main thread only.
class ScreenTaps {
 public:
  // `tapAt` queues a press and release at a screen point on the world's input source.
  ScreenTaps(rv::World& world, std::function<void(glm::vec2)> tapAt);

  // `covered` answers whether something drawn over the whole interface (a full-screen advert)
  // takes every press now; no button is reachable while it does.
  void SetCover(std::function<bool()> covered) { covered_ = std::move(covered); }
  bool covered() const { return covered_ && covered_(); }
  // Whether a tap at the button's centre would reach it now: nothing covers the screen, the
  // button is active, enabled and interactable and nothing lies above it there.
  bool Reachable(const rv::UiButton& button) const;
  // Queues a tap on the button; false, with nothing queued, while a tap is still on its way or
  // when the button is not reachable.
  bool Tap(const rv::UiButton& button);
  // A tap was queued and its click frame has not begun yet.
  bool busy() const;

 private:
  rv::World* world_;
  std::function<void(glm::vec2)> tapAt_;
  std::function<bool()> covered_;
  long long clickFrame_ = -1;  // the input frame in which the last tap's click happens
};

}  // namespace app
