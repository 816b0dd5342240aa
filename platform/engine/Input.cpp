/*
 * Turns a queue of raw pointer events into mouse, touch and primary pointer state that holds for
 * one frame. Poll runs the steps in a fixed order: StartFrame drops last frame's edges and notes
 * the starting positions, the source adds its events, ApplyEvents consumes what this frame may
 * show, and FinishFrame derives the deltas and the Moved phase. Events that would change a
 * pointer's state twice in a frame stay in pending_ for the next one.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsFinished(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

Input& Input::Of(World& world) {
  if (auto* input = world.GetSystem<Input>()) return *input;
  return world.AddSystem(std::make_unique<Input>());
}

void Input::BeginFrame(World& world) {
  (void)world;
  Poll();
}

void Input::Poll() {
  StartFrame();
  // The source appends behind the events held back last frame, so each pointer's events stay in
  // order.
  if (source_) source_->Poll(pending_);
  ApplyEvents();
  FinishFrame();
  ++frame_;
}

// Also finds a finger that ended in this frame, unlike FindLiveTouch. The pointer refers into
// touches_, so it must not be kept past the next Poll.
const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& touch : touches_) {
    if (touch.fingerId == fingerId) return &touch;
  }
  return nullptr;
}

glm::ivec2 Input::screenSize() const {
  if (source_) {
    const glm::ivec2 size = source_->screenSize();
    // A source that reports zero for either side counts as not knowing its size, and the camera's
    // size is used.
    if (size.x > 0 && size.y > 0) return size;
  }
  return Camera::screenSize();
}

void Input::StartFrame() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    // Touches that ended last frame have been visible for their one frame and are dropped; the
    // rest move down in place, which keeps the order in which they were pressed.
    if (IsFinished(touches_[i].phase)) continue;
    touches_[kept] = touches_[i];
    touches_[kept].phase = TouchPhase::Stationary;
    touches_[kept].deltaPosition = glm::vec2(0.0f);
    ++kept;
  }
  touches_.resize(kept);
  touchStartPositions_.resize(kept);
  // Runs parallel to touches_ by index; ApplyTouch must add to both lists or FinishFrame would
  // subtract the wrong start.
  for (std::size_t i = 0; i < kept; ++i) touchStartPositions_[i] = touches_[i].position;
  for (PointerState* pointer : {&mouse_, &primary_}) pointer->down = pointer->up = false;
  mouseStart_ = mouse_.position;
  primaryStart_ = primary_.position;
  changedThisFrame_.clear();
  deferredPointers_.clear();
  primaryChanged_ = false;
}

void Input::ApplyEvents() {
  for (const PointerEvent& event : pending_) {
    // Once one event of a pointer is held back, its later ones must wait too, even moves. With
    // Down, Up, Move, Down in one poll, the first frame takes Down, the second takes Up and Move,
    // and the third takes the last Down.
    if (Contains(deferredPointers_, event.pointerId) || !Apply(event)) {
      if (!Contains(deferredPointers_, event.pointerId))
        deferredPointers_.push_back(event.pointerId);
      deferred_.push_back(event);
    }
  }
  pending_.swap(deferred_);
  deferred_.clear();
}

// Returns false only when the event must wait for the next frame. An event that is consumed
// without effect, such as the release of a finger that is not down, still returns true.
bool Input::Apply(const PointerEvent& event) {
  const bool changesState = event.type != PointerEvent::Type::Move;
  if (changesState && Contains(changedThisFrame_, event.pointerId)) return false;
  const bool changed = event.pointerId == kMousePointerId ? ApplyMouse(event) : ApplyTouch(event);
  if (changed) changedThisFrame_.push_back(event.pointerId);
  return true;
}

bool Input::ApplyMouse(const PointerEvent& event) {
  mousePresent_ = true;
  const bool owned = primaryOwner_ == kMousePointerId;
  switch (event.type) {
    case PointerEvent::Type::Move:
      mouse_.position = event.position;
      // A hovering mouse moves the primary pointer while nobody owns it, but leaves it alone while
      // a finger does.
      if (owned || primaryOwner_ == kNoPointer) primary_.position = event.position;
      return false;
    case PointerEvent::Type::Down:
      if (mouse_.held) {
        mouse_.position = event.position;
        return false;
      }
      PressPointer(mouse_, event.position);
      TakePrimary(kMousePointerId, event.position);
      return true;
    case PointerEvent::Type::Up:
    case PointerEvent::Type::Cancel:
      mouse_.position = event.position;
      if (!mouse_.held) return false;
      ReleasePointer(mouse_, event.position);
      if (owned) ReleasePrimary(event.position);
      return true;
  }
  return false;
}

bool Input::ApplyTouch(const PointerEvent& event) {
  Touch* touch = FindLiveTouch(event.pointerId);
  if (event.type == PointerEvent::Type::Down && touch == nullptr) {
    touches_.push_back({event.pointerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
    touchStartPositions_.push_back(event.position);
    TakePrimary(event.pointerId, event.position);
    return true;
  }
  if (touch == nullptr) return false;  // a move or release of a finger that is not down
  touch->position = event.position;
  if (primaryOwner_ == event.pointerId) primary_.position = event.position;
  if (event.type == PointerEvent::Type::Up || event.type == PointerEvent::Type::Cancel) {
    touch->phase = event.type == PointerEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    if (primaryOwner_ == event.pointerId) ReleasePrimary(event.position);
    return true;
  }
  return false;  // a move, or a second press of a finger that is down
}

void Input::TakePrimary(int pointerId, glm::vec2 position) {
  // A press that is refused here is not tried again later: that pointer stays out of the primary
  // role until its next press. The primaryChanged_ test keeps a new owner from pressing in the
  // frame in which the old one released.
  if (primaryOwner_ != kNoPointer || primaryChanged_) return;
  primaryOwner_ = pointerId;
  primaryChanged_ = true;
  PressPointer(primary_, position);
}

void Input::ReleasePrimary(glm::vec2 position) {
  // Other pointers that are still down do not inherit the role; it waits for a new press.
  primaryOwner_ = kNoPointer;
  primaryChanged_ = true;
  ReleasePointer(primary_, position);
}

void Input::PressPointer(PointerState& pointer, glm::vec2 position) {
  pointer.position = position;
  pointer.held = true;
  pointer.down = true;
}

void Input::ReleasePointer(PointerState& pointer, glm::vec2 position) {
  pointer.position = position;
  pointer.held = false;
  pointer.up = true;
}

Touch* Input::FindLiveTouch(int fingerId) {
  for (Touch& touch : touches_) {
    if (touch.fingerId == fingerId && !IsFinished(touch.phase)) return &touch;
  }
  return nullptr;
}

void Input::FinishFrame() {
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& touch = touches_[i];
    // A new touch keeps phase Began and a zero delta even if moves followed its press in the same
    // frame.
    if (touch.phase == TouchPhase::Began) continue;
    touch.deltaPosition = touch.position - touchStartPositions_[i];
    // Only the net movement counts: from (10, 10) to (14, 10) gives a delta of (4, 0) and Moved,
    // while a finger that returns to its start stays Stationary. Ended and Canceled touches get a
    // delta but keep their phase.
    if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != glm::vec2(0.0f)) {
      touch.phase = TouchPhase::Moved;
    }
  }
  // A press is a jump to the pressed point, not a movement.
  mouse_.delta = mouse_.down ? glm::vec2(0.0f) : mouse_.position - mouseStart_;
  primary_.delta = primary_.down ? glm::vec2(0.0f) : primary_.position - primaryStart_;
}

}  // namespace rv
