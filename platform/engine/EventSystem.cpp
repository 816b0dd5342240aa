/*
 * Keeps the world's canvases laid out and turns mouse and touch input into button presses and
 * clicks. BeginFrame updates the layout and then dispatches input; Render updates the layout again
 * to pick up later changes. Hit tests refresh the layout, then walk the root canvases in ascending
 * sorting order, computing frames from parent to child, so the last match is the topmost. A press
 * is remembered per pointer id, and a release clicks only when it lands on the button that was
 * pressed.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiGraphic.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

// Starts at the parent, so the object's own canvas does not count.
bool HasCanvasAbove(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

// Checking enabled() is enough here, because the walk has already skipped inactive objects.
template <class F>
void ForEachRaycastTarget(const GameObject& object, F&& action) {
  for (const auto& component : object.components()) {
    auto* graphic = component->As<UiGraphic>();
    if (graphic != nullptr && graphic->raycastTarget && graphic->enabled() &&
        !object.pendingDestroy()) {
      action(*graphic);
    }
  }
}

}  // namespace

EventSystem& EventSystem::Of(World& world) {
  if (auto* events = world.GetSystem<EventSystem>()) return *events;
  Input& input = Input::Of(world);
  return world.AddSystem(std::make_unique<EventSystem>(world, input));
}

EventSystem::EventSystem(World& world, Input& input) : world_(&world), input_(&input) {}

EventSystem::~EventSystem() = default;

void EventSystem::AddCanvas(Canvas& canvas) {
  // Removing first keeps one entry per canvas. Adding a canvas again gives it a new order number,
  // which puts it after others of equal sortingOrder, and has it laid out in full.
  RemoveCanvas(canvas);
  canvases_.push_back({&canvas, nextOrder_++, false, {}});
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const CanvasEntry& entry) { return entry.canvas == &canvas; });
}

void EventSystem::SortCanvases() {
  std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder)
      return a.canvas->sortingOrder < b.canvas->sortingOrder;
    // std::sort is not stable, so the order number settles ties: sortingOrder 0, 5, 0 with order
    // numbers 1, 2, 3 sorts to 1, 3, 2.
    return a.order < b.order;
  });
}

bool EventSystem::IsRootCanvas(const CanvasEntry& entry) const {
  const Canvas& canvas = *entry.canvas;
  const GameObject& object = canvas.gameObject();
  return canvas.isActiveAndEnabled() && !object.pendingDestroy() && !HasCanvasAbove(object);
}

// Hit tests walk the whole tree after the layout pass has brought it up to date.
template <class Visit>
void EventSystem::WalkCanvases(Visit&& visit) {
  // Runs before any frame is read, since layout can move elements; it also sorts canvases_ for the
  // loop below.
  UpdateLayout();
  const glm::vec2 screen(Canvas::ScreenSize(*world_));
  for (const CanvasEntry& entry : canvases_) {
    if (!IsRootCanvas(entry)) continue;
    Walk(entry.canvas->gameObject(), entry.canvas->RootFrame(screen), visit);
  }
}

template <class Visit>
void EventSystem::Walk(GameObject& object, const UiFrame& frame, Visit& visit) {
  // Parents come before children and earlier siblings before later ones, so a later visit lies on
  // top.
  visit(object, frame);
  for (Transform* child : object.transform().children()) {
    GameObject& childObject = child->gameObject();
    if (!childObject.activeSelf() || childObject.pendingDestroy()) continue;
    const RectTransform* element = childObject.GetComponent<RectTransform>();
    Walk(childObject, element != nullptr ? element->FrameIn(frame) : frame, visit);
  }
}

void EventSystem::UpdateLayout() {
  lastLayoutVisits_ = 0;
  SortCanvases();
  const glm::vec2 screen(Canvas::ScreenSize(*world_));
  for (CanvasEntry& entry : canvases_) {
    if (!IsRootCanvas(entry)) {
      // Forgetting the earlier layout makes the next pass as a root lay out the full tree.
      entry.laidOut = false;  // laid out as an element of another canvas, if at all
      continue;
    }
    const UiFrame frame = entry.canvas->RootFrame(screen);
    // Only size and scale are compared; a root frame that merely changed position does not force a
    // full layout.
    const bool resized = !entry.laidOut || frame.rect.size != entry.frame.rect.size ||
                         frame.scale != entry.frame.scale;
    entry.laidOut = true;
    entry.frame = frame;
    LayOut(entry.canvas->gameObject(), frame, resized);
  }
}

// Visits only marked objects and the subtrees of dirty ones, in the same pre-order as Walk, and
// clears their marks. Inactive children keep theirs: activating one marks its parent anyway.
void EventSystem::LayOut(GameObject& object, const UiFrame& frame, bool dirtyAbove) {
  Transform& transform = object.transform();
  const bool dirty = dirtyAbove || transform.layoutDirty();
  // A clean object with a marked descendant is still entered, but only to reach that descendant;
  // its own group does not run.
  if (!dirty && !transform.layoutDirtyBelow()) return;
  // Cleared before PlaceChildren, so a mark set on this object during placement would stay for the
  // next pass.
  transform.ClearLayoutMarks();
  ++lastLayoutVisits_;
  if (dirty) {
    if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && group->enabled()) {
      group->PlaceChildren(frame.rect);
    }
  }
  // Child frames are computed after the group has run, so they reflect its placement. Passing
  // dirty down lays out the active subtree below a changed object.
  for (Transform* child : transform.children()) {
    GameObject& childObject = child->gameObject();
    if (!childObject.activeSelf() || childObject.pendingDestroy()) continue;
    const RectTransform* element = childObject.GetComponent<RectTransform>();
    LayOut(childObject, element != nullptr ? element->FrameIn(frame) : frame, dirty);
  }
}

UiGraphic* EventSystem::Raycast(glm::vec2 screenPoint) {
  UiGraphic* top = nullptr;
  WalkCanvases([&](GameObject& object, const UiFrame& frame) {
    // Skips this object alone; its children are still visited, so one that reaches outside its
    // parent can be hit.
    if (!frame.ScreenRect().Contains(screenPoint)) return;
    // Each match overwrites the one before, which leaves the topmost.
    ForEachRaycastTarget(object, [&](UiGraphic& graphic) { top = &graphic; });
  });
  return top;
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<UiGraphic*>& hits) {
  hits.clear();
  WalkCanvases([&](GameObject& object, const UiFrame& frame) {
    if (!frame.ScreenRect().Contains(screenPoint)) return;
    ForEachRaycastTarget(object, [&](UiGraphic& graphic) { hits.push_back(&graphic); });
  });
  // Collected bottom to top, returned topmost first.
  std::reverse(hits.begin(), hits.end());
}

bool EventSystem::IsPointerOverUI() {
  return input_->mousePresent() && Raycast(input_->mouse().position) != nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) {
  const Touch* touch = input_->FindTouch(fingerId);
  return touch != nullptr && Raycast(touch->position) != nullptr;
}

UiButton* EventSystem::ButtonAt(glm::vec2 screenPoint) {
  UiGraphic* graphic = Raycast(screenPoint);
  if (graphic == nullptr) return nullptr;
  // The topmost graphic decides: the nearest active button on it or its ancestors gets the press.
  // Without one the result is null, even if another button lies underneath.
  for (const Transform* t = &graphic->transform(); t != nullptr; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* button = component->As<UiButton>();
      if (button != nullptr && button->isActiveAndEnabled() && !t->gameObject().pendingDestroy()) {
        return button;
      }
    }
  }
  return nullptr;
}

void EventSystem::PressPointer(int pointerId, glm::vec2 screenPoint) {
  // A press still open under this id ends first, so its button gets OnPointerUp before the new
  // press begins.
  CancelPointer(pointerId);
  UiButton* button = ButtonAt(screenPoint);
  // Stored even when no button was hit, and before OnPointerDown, so a release made from that
  // callback finds the press.
  presses_.push_back({pointerId, Ref<UiButton>(button)});
  if (button != nullptr) button->OnPointerDown();
}

UiButton* EventSystem::ReleasePointer(int pointerId, glm::vec2 screenPoint) {
  auto press = std::find_if(presses_.begin(), presses_.end(),
                            [&](const Press& p) { return p.pointerId == pointerId; });
  if (press == presses_.end()) return nullptr;
  // Copied and erased before any callback runs, because a callback that presses or cancels a
  // pointer can change presses_ and invalidate the iterator.
  const Ref<UiButton> pressed = press->button;
  presses_.erase(press);
  UiButton* button = pressed.get();
  if (button == nullptr) return nullptr;
  // The button comes up wherever the release lands; only the click needs the second hit test to
  // find the same button.
  button->OnPointerUp();
  if (ButtonAt(screenPoint) != button) return nullptr;
  bool clicked = false;
  // The handler may destroy the button at once; the Ref tells.
  world_->SafeCall(*button, 0, "onClick", [&] { clicked = button->OnPointerClick(); });
  return clicked ? pressed.get() : nullptr;
}

void EventSystem::CancelPointer(int pointerId) {
  auto press = std::find_if(presses_.begin(), presses_.end(),
                            [&](const Press& p) { return p.pointerId == pointerId; });
  if (press == presses_.end()) return;
  const Ref<UiButton> pressed = press->button;
  presses_.erase(press);
  // Ends the press without a click; the Ref yields null if the button has been destroyed
  // meanwhile.
  if (UiButton* button = pressed.get()) button->OnPointerUp();
}

UiButton* EventSystem::ClickAt(glm::vec2 screenPoint) {
  PressPointer(kSyntheticPointerId, screenPoint);
  return ReleasePointer(kSyntheticPointerId, screenPoint);
}

// Goes through the hit test at the button's centre, so it returns false when another graphic
// covers that point, or when the click is refused or destroys the button.
bool EventSystem::Click(const UiButton& button) {
  UpdateLayout();
  const glm::vec2 center = FrameOf(button.gameObject()).ScreenRect().center();
  return ClickAt(center) == &button;
}

void EventSystem::DispatchInput() {
  const PointerState& mouse = input_->mouse();
  // Down is handled before up, so a press and release seen in the same frame still make a click.
  if (mouse.down) PressPointer(kMousePointerId, mouse.position);
  if (mouse.up) ReleasePointer(kMousePointerId, mouse.position);
  // By index, each touch copied: a click handler that polls the input again must not break the
  // walk.
  const std::vector<Touch>& touches = input_->touches();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const Touch touch = touches[i];
    switch (touch.phase) {
      case TouchPhase::Began:
        PressPointer(touch.fingerId, touch.position);
        break;
      case TouchPhase::Ended:
        ReleasePointer(touch.fingerId, touch.position);
        break;
      case TouchPhase::Canceled:
        CancelPointer(touch.fingerId);
        break;
      // Movement does not affect a press; only the position at release matters.
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
}

void EventSystem::BeginFrame(World& world) {
  (void)world;
  UpdateLayout();
  DispatchInput();
}

void EventSystem::Render(World& world) {
  (void)world;
  UpdateLayout();
}

}  // namespace rv
