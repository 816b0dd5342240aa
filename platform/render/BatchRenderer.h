#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/ShaderProgram.h"

namespace rv {

// Collects coloured triangles (interface rectangles, glyphs, particles, line strips) and draws
// them, in the order given, on Flush. Shapes sample one shared single-channel texture (the font
// atlas, which keeps a white texel for plain shapes); images sample their own RGBA texture, each
// run of one texture in its own draw call. Needs a current OpenGL context for its whole life.
class BatchRenderer {
 public:
  // Disc: a soft-edged round particle; Circle: a crisp filled circle (icons).
  enum class Fill { Solid, Glyph, Disc, Circle, Image };

  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
    float fill;
  };

  BatchRenderer();
  ~BatchRenderer();
  BatchRenderer(const BatchRenderer&) = delete;
  BatchRenderer& operator=(const BatchRenderer&) = delete;

  // Starts a run with that projection and texture (an OpenGL texture name, R8).
  void Begin(const glm::mat4& projection, unsigned int texture, glm::vec2 whiteTexel);
  // Corners counter-clockwise from the lower left; uv spans the quad for Disc, the atlas for Glyph.
  void Quad(const glm::vec3 corners[4], const Color& color, Fill fill, glm::vec2 uvMin = {0, 0},
            glm::vec2 uvMax = {1, 1});
  void Rect(glm::vec2 min, glm::vec2 max, const Color& color);
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Color& color);
  // The whole of an RGBA texture (an OpenGL texture name, rows top to bottom as image files hold
  // them) over the rectangle, multiplied by `tint`. The texture must live until Flush.
  void Image(glm::vec2 min, glm::vec2 max, unsigned int texture, const Color& tint);
  // Draws what was collected since Begin or the last Flush.
  void Flush();

  std::size_t vertexCount() const { return vertices_.size(); }

 private:
  // Vertices from `first` up to the next run's first sample `texture`.
  struct Run {
    unsigned int texture;
    std::size_t first;
  };

  void UseTexture(unsigned int texture);

  ShaderProgram program_;
  int projection_;
  int atlas_;
  unsigned int vertexArray_ = 0;
  unsigned int buffer_ = 0;
  unsigned int texture_ = 0;
  glm::vec2 white_{0.0f};
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace rv
