#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// A scene-authoring record describing show/hide animation layers of an animator. It carries data
// and defaults only; nothing runs it at play time.
class AutomaticAnimation final : public rv::Component {
 public:
  enum class LayerType : std::int32_t {
    BOOL_TOGGLE_DEFAULT_HIDE = 0,
    BOOL_TOGGLE_DEFAULT_SHOW = 1,
    IDLE_ANIMATION = 2,
    RESERVED = 3,
  };
  enum class AnimType : std::int32_t { SCALE = 0, SLIDE = 1, ROT_SCALE = 2, ROTATE = 3 };
  // The kinds of animation events a layer produces.
  enum class EventType : std::int32_t { SHOW = 0, HIDE = 1, IDLE_STATIC = 2, IDLE_ANIMATED = 3 };

  struct Element {
    rv::Ref<rv::GameObject> element;
    AnimType animType = AnimType::SCALE;
    float delay = 0.25f;
    bool foldedOut = false;
  };
  struct LayerSettings {
    float defaultShowDelay = 0.25f;
    float defaultHideDelay = 0.1f;
    float defaultShowDuration = 0.5f;
    float defaultHideDuration = 0.25f;
    float defaultRotationAmount = -180.0f;
    float defaultOverscaleAmount = 1.25f;
  };
  struct Layer {
    std::string name;
    LayerType layerType = LayerType::BOOL_TOGGLE_DEFAULT_HIDE;
    std::string parameterName;
    std::vector<Element> elements;
    LayerSettings settings;
    bool foldedOut = false;
  };

  rv::Ref<rv::Animator> animator;
  static Layer BaseLayer() {
    Layer layer;
    layer.name = "Base Layer";
    return layer;
  }
  Layer baseLayer = BaseLayer();
  std::vector<Layer> layers;
  bool showBaseLayer = true;
  bool showCustomLayers = false;
};

}  // namespace game
