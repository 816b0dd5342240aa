#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialDesc.h"

namespace rv {

// Base of everything the front end draws with a material. Headless runs keep it as state that
// tests read. `enabled` (the component flag) switches drawing.
class Renderer : public Component {
 public:
  // The material as shared with other renderers; may be none (drawn with a plain white material).
  MaterialRef sharedMaterial;
  // Scene data's material; resolved into sharedMaterial on Awake when code has not set one.
  MaterialDesc materialDesc;

  // This renderer's own material: on first use (or after sharedMaterial was replaced) a copy of
  // sharedMaterial (or a new default material) is made and becomes sharedMaterial, so changes
  // reach this renderer only and leave the original untouched.
  Material& material();
  void SetMaterial(MaterialRef material);
  // Whether material() has made the current sharedMaterial this renderer's own copy.
  bool hasInstanceMaterial() const { return sharedMaterial && sharedMaterial == instance_; }

  // Resolves materialDesc into sharedMaterial unless code has set one (Awake does it otherwise).
  void ResolveMaterial();

  void Awake() override;

 protected:
  explicit Renderer(std::uint32_t hooks = kNoHooks) : Component(hooks) {}

 private:
  MaterialRef instance_;
};

}  // namespace rv
