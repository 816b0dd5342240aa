#pragma once

namespace rv {

class TypeRegistry;

// Registers the interface components (rect transforms, canvases, images, texts, buttons, sliders,
// shadows, interface particle effects, layout groups) and their enumerations for scene data.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace rv
