/*
 * Collects vertices on the CPU and sends them to OpenGL in one buffer upload per Flush. Begin sets
 * the projection and the shared texture, the shape methods append triangles, and Flush draws them
 * in the order they came. UseTexture splits the vertices into runs wherever the texture changes,
 * and each run becomes one draw call. The fill code travels with every vertex, so solid shapes,
 * glyphs and discs can share a run.
 */
#include "platform/render/BatchRenderer.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlApi.h"

namespace rv {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFill;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = aFill;
  gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Fills: 0 solid (the atlas's white texel), 1 glyph (atlas coverage), 2 soft disc (particles),
// 3 crisp circle, 4 image (an RGBA texture bound in place of the atlas).
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  if (vFill > 3.5) {
    fragColor = vColor * texture(uAtlas, vUv);
    return;
  }
  float alpha = 1.0;
  if (vFill > 2.5) {
    float r = length(vUv * 2.0 - 1.0);
    alpha = 1.0 - smoothstep(0.9, 1.0, r);
  } else if (vFill > 1.5) {
    float r = length(vUv * 2.0 - 1.0);
    alpha = 1.0 - smoothstep(0.6, 1.0, r);
  } else {
    alpha = texture(uAtlas, vUv).r;
  }
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// A screen's interface rarely needs more; the buffer grows when it does.
constexpr std::size_t kInitialVertices = 6 * 2048;

}  // namespace

// The vertex array remembers the attribute layout and the buffer each attribute reads, so Flush
// only has to bind it and refill that buffer. The attribute numbers must match the locations in
// the vertex shader, and the offsets follow Vertex, whose fields lie interleaved.
BatchRenderer::BatchRenderer()
    : program_(kVertex, kFragment),
      projection_(program_.Uniform("uProjection")),
      atlas_(program_.Uniform("uAtlas")) {
  vertices_.reserve(kInitialVertices);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, fill)));
  glBindVertexArray(0);
}

BatchRenderer::~BatchRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// Shapes collected earlier but not flushed are dropped. The projection is stored in the shader
// program at once, so it also applies to later batches until the next Begin.
void BatchRenderer::Begin(const glm::mat4& projection, unsigned int texture, glm::vec2 whiteTexel) {
  vertices_.clear();
  runs_.clear();
  texture_ = texture;
  white_ = whiteTexel;
  program_.Use();
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
  // Sampler 0 matches the GL_TEXTURE0 unit that Flush activates.
  glUniform1i(atlas_, 0);
}

void BatchRenderer::Quad(const glm::vec3 corners[4], const Color& color, Fill fill, glm::vec2 uvMin,
                         glm::vec2 uvMax) {
  UseTexture(texture_);
  // The shader compares this code with thresholds halfway between whole numbers, so Disc, which is
  // 2, passes 1.5 but not 2.5. The enum's order must therefore stay in step with the shader.
  const float code = static_cast<float>(fill);
  glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  // With all corners on the white texel the sampled coverage is 1, which leaves the plain colour;
  // the caller's uv range is ignored.
  if (fill == Fill::Solid) uv[0] = uv[1] = uv[2] = uv[3] = white_;
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (const int i : order) vertices_.push_back({corners[i], uv[i], color, code});
}

void BatchRenderer::Rect(glm::vec2 min, glm::vec2 max, const Color& color) {
  const glm::vec3 corners[4] = {{min, 0}, {max.x, min.y, 0}, {max, 0}, {min.x, max.y, 0}};
  Quad(corners, color, Fill::Solid);
}

void BatchRenderer::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Color& color) {
  UseTexture(texture_);
  // The fill 0.0f is the code of Fill::Solid.
  for (const glm::vec2 p : {a, b, c}) vertices_.push_back({{p, 0}, white_, color, 0.0f});
}

void BatchRenderer::Image(glm::vec2 min, glm::vec2 max, unsigned int texture, const Color& tint) {
  UseTexture(texture);
  const float code = static_cast<float>(Fill::Image);
  // v runs against y here: the first row of the image data sits at v = 0 and belongs at the top,
  // so the lower corners get v = 1.
  const Vertex corners[4] = {{{min, 0}, {0, 1}, tint, code},
                             {{max.x, min.y, 0}, {1, 1}, tint, code},
                             {{max, 0}, {1, 0}, tint, code},
                             {{min.x, max.y, 0}, {0, 0}, tint, code}};
  for (const int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
}

// Has to be called before a shape adds its vertices, because a new run starts at the current
// vertex count. A quad, an image and another quad give runs starting at 0, 6 and 12, while two
// quads in a row share one.
void BatchRenderer::UseTexture(unsigned int texture) {
  if (!runs_.empty() && runs_.back().texture == texture) return;
  // The last run has no vertices yet, so it is given the new texture instead of being left as an
  // empty draw.
  if (!runs_.empty() && runs_.back().first == vertices_.size()) {
    runs_.back().texture = texture;
    return;
  }
  runs_.push_back({texture, vertices_.size()});
}

void BatchRenderer::Flush() {
  if (vertices_.empty()) {
    runs_.clear();
    return;
  }
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Each call replaces the buffer's whole storage, so its size follows the batch.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    // A run ends where the next begins, and the last one at the end of the vertices.
    const std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].first : vertices_.size();
    glBindTexture(GL_TEXTURE_2D, runs_[i].texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runs_[i].first),
                 static_cast<GLsizei>(end - runs_[i].first));
  }
  glBindVertexArray(0);
  // Clearing keeps the capacity for the next batch. The shared texture and white texel also stay,
  // so more shapes may follow without another Begin.
  vertices_.clear();
  runs_.clear();
}

}  // namespace rv
