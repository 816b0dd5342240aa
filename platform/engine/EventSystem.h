#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/UiFrame.h"
#include "platform/engine/WorldSystem.h"

namespace rv {

class Canvas;
class GameObject;
class Input;
class UiButton;
class UiGraphic;
class World;

// The interface's pointer handling: hit tests against the raycast-target graphics of the enabled
// canvases, and clicks. Runs in BeginFrame right after the input snapshot (Input is always added
// before it): it applies the layout groups, then turns this frame's presses and releases of the
// mouse and of every finger into button clicks. Click handlers therefore run before the frame's
// start pass and Update; an exception from one is logged with the button's object and the frame
// goes on.
//
// Hit tests walk the canvases in drawing order (sortingOrder, then the order they were enabled;
// inside a canvas, the hierarchy in pre-order, later siblings on top) and answer the topmost
// graphic whose screen rectangle holds the point; inactive objects, disabled graphics and
// graphics without raycastTarget are skipped. A press belongs to the nearest active, enabled
// UiButton at or above the topmost graphic; a graphic without one swallows the press.
// Main thread only.
class EventSystem final : public WorldSystem {
 public:
  // The world's event system; added (after the world's Input) on first use.
  static EventSystem& Of(World& world);
  EventSystem(World& world, Input& input);
  ~EventSystem() override;

  // Whether the mouse (once the input has seen one) is over a raycast target.
  bool IsPointerOverUI();
  // Whether that finger, down in this frame, is over a raycast target.
  bool IsPointerOverUI(int fingerId);

  // The topmost raycast target at a screen point, or nullptr.
  UiGraphic* Raycast(glm::vec2 screenPoint);
  // Every raycast target at the point, topmost first.
  void RaycastAll(glm::vec2 screenPoint, std::vector<UiGraphic*>& hits);

  // A press and a release at the point at once, by the same rules as a player's tap. Returns the
  // button whose onClick was raised, or nullptr. It does not go through Input, so pointer-reading
  // game code does not see it; for a tap that everything sees, script the input source instead
  // (FakeInputSource::Tap at RectTransform::ScreenCenter(), then two frames).
  UiButton* ClickAt(glm::vec2 screenPoint);
  // Taps the centre of the button's rectangle; true when that button was clicked (false when it
  // is covered, inactive or not interactable).
  bool Click(const UiButton& button);

  // Applies the layout groups of the enabled canvases where something changed since the last pass
  // (Transform's layout marks; a canvas's screen rectangle or scale); where nothing changed it
  // visits no object.
  void UpdateLayout();
  // How many objects the last UpdateLayout visited.
  int lastLayoutVisits() const { return lastLayoutVisits_; }

  void BeginFrame(World& world) override;
  void Render(World& world) override;

  // Canvases report themselves while enabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  static constexpr int kSyntheticPointerId = -2;

  struct CanvasEntry {
    Canvas* canvas;
    std::uint64_t order;
    bool laidOut = false;  // once laid out, `frame` holds the root frame it was laid out in
    UiFrame frame;
  };
  struct Press {
    int pointerId;
    Ref<UiButton> button;
  };

  void SortCanvases();
  bool IsRootCanvas(const CanvasEntry& entry) const;
  template <class Visit>
  void WalkCanvases(Visit&& visit);
  template <class Visit>
  void Walk(GameObject& object, const UiFrame& parentFrame, Visit& visit);
  void LayOut(GameObject& object, const UiFrame& frame, bool dirtyAbove);
  UiButton* ButtonAt(glm::vec2 screenPoint);
  void PressPointer(int pointerId, glm::vec2 screenPoint);
  UiButton* ReleasePointer(int pointerId, glm::vec2 screenPoint);
  void CancelPointer(int pointerId);
  void DispatchInput();

  World* world_;
  Input* input_;
  std::vector<CanvasEntry> canvases_;
  std::uint64_t nextOrder_ = 0;
  std::vector<Press> presses_;
  int lastLayoutVisits_ = 0;
};

}  // namespace rv
