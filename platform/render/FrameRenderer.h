#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/UiDrawer.h"

namespace rv {

class AdvertPanel;
class CrossPromoPanel;
class PrivacyPopupPanel;
class World;

// Draws whole frames of a world into the bound framebuffer: the main camera's view
// (SceneDrawer), the interface (UiDrawer), the simulated adverts and the privacy panel when they
// are set and showing, and the haptic edge flash. Create it once the OpenGL context is current
// and destroy it before the context goes. Throws RenderError when the font or a shader cannot be
// loaded. Main thread only.
class FrameRenderer {
 public:
  explicit FrameRenderer(const std::filesystem::path& fontFile = Font::kDefaultPath);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  void SetSpriteLooks(SpriteLooks looks);
  // Not owned; nullptr for none.
  void SetPrivacyPanel(const PrivacyPopupPanel* panel) { panel_ = panel; }
  void SetAdvertPanel(const AdvertPanel* adverts) { adverts_ = adverts; }
  void SetCrossPromoPanel(const CrossPromoPanel* crossPromo) { crossPromo_ = crossPromo; }
  void SetEdgeFlash(float strength) { edgeFlash_ = strength; }

  // Draws the frame at that pixel size (also set as the cameras' screen size).
  void Draw(World& world, glm::ivec2 size);

  // Reads the bound framebuffer after drawing: RGBA, rows bottom to top.
  static void ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba);

  struct Stats {
    int meshes = 0;
    int particles = 0;
  };
  Stats lastFrame() const { return stats_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  const PrivacyPopupPanel* panel_ = nullptr;
  const AdvertPanel* adverts_ = nullptr;
  const CrossPromoPanel* crossPromo_ = nullptr;
  float edgeFlash_ = 0.0f;
  Stats stats_;
};

}  // namespace rv
