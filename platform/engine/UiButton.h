#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace rv {

class TypeRegistry;
class UiGraphic;

// A pressable element. The EventSystem raises onClick once for a press and a release over this
// button (the nearest enabled button above the topmost graphic under the pointer), when at the
// release the button is active, enabled and interactable. A press may start while the button is
// not interactable; a press that ends on another element clicks nothing.
//
// The target graphic (the graphic on the same object when none is set) gets a colour tint for the
// button's state: normalColor, pressedColor while a pointer holds it, disabledColor while it is
// not interactable. Main thread only.
class UiButton final : public Component {
 public:
  UiButton();
  ~UiButton() override;

  // Raised on a click. Handlers added with AddListener live as long as the button (capture Refs
  // for anything that may die first); Subscribe on the event itself for handlers owned elsewhere.
  // A handler may remove or replace handlers, disable the button or destroy it.
  Event<> onClick;
  void AddListener(std::function<void()> handler);
  // Drops every handler, also those subscribed on onClick directly.
  void RemoveAllListeners();
  void ReplaceListeners(std::function<void()> handler);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool pressed() const { return pressCount_ > 0; }

  Ref<UiGraphic> targetGraphic;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Off: the target graphic's tint is left alone.
  bool tintTarget = true;

  // The event system's side of a press: a pointer went down on it or left it.
  void OnPointerDown();
  void OnPointerUp();
  // A completed press. Raises onClick when the button is active, enabled and interactable;
  // returns whether it did.
  bool OnPointerClick();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiTypes(TypeRegistry& registry);

  void ApplyTint();

  std::vector<Subscription> listeners_;
  int pressCount_ = 0;
  bool interactable_ = true;
};

}  // namespace rv
