#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/painting/PaintPasses.h"
#include "platform/render/ShaderProgram.h"

namespace minigames {

// The painting passes as OpenGL 3.3 shaders (kept GLSL ES 3.00 compatible): the capture and the
// brush are RGBA32F targets, masks RGBA8 textures painted by max blending, the counter a 1 x 1 RG8
// target read back with glReadPixels (which waits for the card). Each pass saves and restores the
// bound framebuffer, viewport and the state it changes, so it may run between the front end's
// draws. Needs the context it was made in to be current for its whole life.
class GlPaintPasses final : public PaintPasses {
 public:
  // Throws RenderError naming the first missing piece: no current context, a context below
  // OpenGL 3.3 / ES 3.0, no float render targets, a shader name that is not the pass's, a shader
  // that does not compile.
  static std::unique_ptr<GlPaintPasses> Create(const PaintShaderNames& names);
  ~GlPaintPasses() override;

  // Whether any OpenGL context is current on this thread.
  static bool ContextCurrent();
  // Offers these passes to every world's PaintSystem from now on: a world whose painting starts
  // while a context is current paints on it. The front end calls this once at start-up.
  static void Offer();
  // What a context with that version string lacks for the passes; empty when it has it all.
  static std::string MissingFeature(std::string_view versionString, bool floatTargets);

  std::string_view backend() const override { return "opengl"; }

  void Capture(const PaintView& view, std::span<const PaintCaptureItem> items) override;
  void CutBrush(const rv::Material& brushMaterial, int brushResolution) override;
  void ReadBrush(std::vector<glm::vec4>& texels) override;

  void Clear(rv::Texture& mask) override;
  void Stamp(rv::Texture& mask, const rv::Material& uvPassMaterial) override;
  int Count(const rv::Texture& mask, const rv::Material& counterMaterial) override;
  void ReadMask(rv::Texture& mask) override;
  void Release(const rv::Texture& mask) override;

  unsigned int NativeTexture(const rv::Texture& mask) const override;
  std::uint64_t Revision(const rv::Texture& mask) const override;

 private:
  struct Target {
    unsigned int texture = 0;
    unsigned int framebuffer = 0;
    unsigned int depth = 0;  // renderbuffer, capture only
    glm::ivec2 size{0, 0};
    std::uint64_t revision = 0;
  };
  struct Programs;

  explicit GlPaintPasses(std::unique_ptr<Programs> programs);
  static void MakeTarget(Target& target, glm::ivec2 size, bool floatColor, bool depth);
  static void FreeTarget(Target& target);
  unsigned int ShapeTexture(const rv::Texture* shape);

  std::unique_ptr<Programs> programs_;
  Target capture_;
  Target brush_;
  Target counter_;
  std::map<const rv::Texture*, Target> masks_;
  unsigned int emptyVertexArray_ = 0;
  unsigned int shapeTexture_ = 0;
  const rv::Texture* shapeSource_ = nullptr;
  std::uint64_t nextRevision_ = 1;
};

}  // namespace minigames
