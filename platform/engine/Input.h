#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/InputSource.h"
#include "platform/engine/Touch.h"
#include "platform/engine/WorldSystem.h"

namespace rv {

class World;

// The pointer and touch state of the current frame, polled once from its source at the start of
// the frame (BeginFrame) and constant until the next frame. Screen points are pixels from the
// bottom-left corner.
//
// The primary pointer is the mouse button or the first touch (the finger that went down while no
// other was down), reported as one pointer: game code that reads only the primary pointer works
// with either. A pointer changes state at most once per frame: a release that arrives in the
// frame of its press (a tap shorter than a frame) is kept for the next frame, as is a new press
// after a release, so every press is seen as down in one frame and up in a later one.
//
// Without a source (headless runs) nothing is ever pressed. Main thread only.
class Input final : public WorldSystem {
 public:
  // The world's input; added (with no source) on first use.
  static Input& Of(World& world);

  // Takes over the source (the front end's, or a fake); returns it for scripting.
  template <class T>
  T& SetSource(std::unique_ptr<T> source) {
    T& ref = *source;
    source_ = std::move(source);
    return ref;
  }
  IInputSource* source() const { return source_.get(); }

  // Reads this frame's events; BeginFrame calls it.
  void Poll();
  void BeginFrame(World& world) override;

  // The primary pointer (mouse button or first touch).
  const PointerState& primaryPointer() const { return primary_; }
  glm::vec2 pointerPosition() const { return primary_.position; }
  bool pointerDown() const { return primary_.down; }
  bool pointerHeld() const { return primary_.held; }
  bool pointerUp() const { return primary_.up; }

  // The mouse alone; mousePresent() once the source has reported any mouse event.
  const PointerState& mouse() const { return mouse_; }
  bool mousePresent() const { return mousePresent_; }

  // The fingers of this frame in the order they went down; ended and cancelled ones are listed
  // in the frame they ended and gone in the next.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const Touch* FindTouch(int fingerId) const;

  // The source's screen size, else the camera's screen size (Camera::SetScreenSize).
  glm::ivec2 screenSize() const;
  // Frames polled so far.
  long long frame() const { return frame_; }

 private:
  static constexpr int kNoPointer = -1000;

  void StartFrame();
  void ApplyEvents();
  bool Apply(const PointerEvent& event);
  bool ApplyMouse(const PointerEvent& event);
  bool ApplyTouch(const PointerEvent& event);
  void TakePrimary(int pointerId, glm::vec2 position);
  void ReleasePrimary(glm::vec2 position);
  void PressPointer(PointerState& pointer, glm::vec2 position);
  void ReleasePointer(PointerState& pointer, glm::vec2 position);
  Touch* FindLiveTouch(int fingerId);
  void FinishFrame();

  std::unique_ptr<IInputSource> source_;
  std::vector<PointerEvent> pending_;
  std::vector<PointerEvent> deferred_;
  std::vector<int> changedThisFrame_;  // pointers that went down or up in this frame
  std::vector<int> deferredPointers_;  // pointers whose remaining events wait for the next frame
  std::vector<glm::vec2> touchStartPositions_;
  PointerState mouse_;
  PointerState primary_;
  glm::vec2 mouseStart_{0.0f};
  glm::vec2 primaryStart_{0.0f};
  std::vector<Touch> touches_;
  int primaryOwner_ = kNoPointer;  // the mouse or the finger that drives the primary pointer
  bool primaryChanged_ = false;    // the primary pointer went down or up in this frame
  bool mousePresent_ = false;
  long long frame_ = 0;
};

}  // namespace rv
