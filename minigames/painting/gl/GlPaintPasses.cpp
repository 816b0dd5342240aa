/*
 * Runs the painting passes on the graphics card. Capture draws the view as texture coordinates and
 * object ids, CutBrush copies a square of that into a small brush target, and Stamp marks the mask
 * texels those coordinates name. Count reduces a mask to one pixel, and ReadMask copies it to
 * memory. Clear is what creates a mask's target, so stamping, counting or reading a texture that
 * was not cleared before does nothing. Targets live on between calls, and a context must be
 * current for all GL work, destruction included.
 */
#include "minigames/painting/gl/GlPaintPasses.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "minigames/painting/PaintSystem.h"
#include "platform/render/GlApi.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderError.h"

namespace minigames {
namespace {

// Locations 0 and 2 have to match the vertex layout that rv::PrimitiveMeshes binds.
constexpr const char* kCaptureVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Alpha 1 marks a texel that can be painted. An object with id 0 writes zeros but still takes part
// in the depth test, so it blocks the brush from what lies behind it.
constexpr const char* kCaptureFragment = R"(
precision highp float;
in vec2 vUv;
uniform float uObjectId;
out vec4 fragColor;
void main() {
  fragColor = uObjectId > 0.0 ? vec4(vUv, uObjectId, 1.0) : vec4(0.0);
}
)";

// One triangle over the whole target.
constexpr const char* kFullTargetVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Brush texel t reads the capture at o + t * s; outside the brush shape it stays empty.
constexpr const char* kBrushCutFragment = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
uniform sampler2D uCapture;
uniform sampler2D uBrushShape;
uniform int uHasShape;
uniform vec4 uOffsetScale;
uniform vec2 uCaptureSize;
uniform float uResolution;
out vec4 fragColor;
void main() {
  vec2 t = gl_FragCoord.xy / uResolution;
  ivec2 pixel = ivec2(floor((uOffsetScale.xy + t * uOffsetScale.zw) * uCaptureSize));
  ivec2 size = ivec2(uCaptureSize);
  fragColor = vec4(0.0);
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= size.x || pixel.y >= size.y) return;
  if (uHasShape != 0) {
    ivec2 shapeSize = textureSize(uBrushShape, 0);
    ivec2 at = min(ivec2(floor(t * vec2(shapeSize))), shapeSize - 1);
    if (texelFetch(uBrushShape, at, 0).a < 0.5) return;
  }
  fragColor = texelFetch(uCapture, pixel, 0);
}
)";

// One instance per brush texel: a rectangle over exactly the mask texels whose cell the texel's
// coordinates reach within the tolerance, or nothing when the texel is not this object's. Edges
// lie on texel borders, so coverage never depends on the rasteriser's tie rule.
constexpr const char* kStampVertex = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
uniform sampler2D uBrush;
uniform int uBrushResolution;
uniform float uObjectId;
uniform float uTolerance;
uniform vec2 uMaskSize;
void main() {
  gl_Position = vec4(2.0, 2.0, 0.0, 1.0);
  ivec2 texel = ivec2(gl_InstanceID % uBrushResolution, gl_InstanceID / uBrushResolution);
  vec4 b = texelFetch(uBrush, texel, 0);
  if (b.a < 0.5 || abs(b.z - uObjectId) >= 0.5) return;
  vec2 lo = floor((b.xy - uTolerance) * uMaskSize);
  vec2 hi = floor((b.xy + uTolerance) * uMaskSize);
  if (hi.x < 0.0 || hi.y < 0.0 || lo.x > uMaskSize.x - 1.0 || lo.y > uMaskSize.y - 1.0) return;
  lo = max(lo, vec2(0.0));
  hi = min(hi, uMaskSize - 1.0);
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vec2 p = mix(lo, hi + 1.0, corner) / uMaskSize;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex stage has already chosen the texels, so this writes full paint to whatever the
// rectangle covers.
constexpr const char* kStampFragment = R"(
precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Looks at the middle of each cell in a uSamples x uSamples grid, whatever the mask's size. With
// 16 samples there are 256 points; if 64 are painted the fraction is 0.25, 63.75 rounds to 64, and
// the red byte is 64. Rounding here keeps the result from depending on how the target converts
// floats to bytes.
constexpr const char* kCounterFragment = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
uniform sampler2D uMask;
uniform int uSamples;
out vec4 fragColor;
void main() {
  ivec2 size = textureSize(uMask, 0);
  int painted = 0;
  for (int j = 0; j < uSamples; ++j) {
    for (int i = 0; i < uSamples; ++i) {
      vec2 t = (vec2(float(i), float(j)) + 0.5) / float(uSamples);
      ivec2 at = min(ivec2(floor(t * vec2(size))), size - 1);
      if (texelFetch(uMask, at, 0).a >= 0.5) painted++;
    }
  }
  float fraction = float(painted) / float(uSamples * uSamples);
  fragColor = vec4(floor(fraction * 255.0 + 0.5) / 255.0, 0.0, 0.0, 1.0);
}
)";

// Everything a pass changes, put back when it ends.
class SavedState {
 public:
  // Besides recording the state, this turns off scissoring and face culling, either of which could
  // drop parts of a pass's output.
  SavedState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    // A binding can be queried only for the active unit, so the loop switches units. The caller's
    // active unit therefore has to be read before it.
    for (int unit = 0; unit < 2; ++unit) {
      glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures_[unit]);
    }
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquation_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource_);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDestination_);
    blend_ = glIsEnabled(GL_BLEND);
    depthTest_ = glIsEnabled(GL_DEPTH_TEST);
    scissor_ = glIsEnabled(GL_SCISSOR_TEST);
    cull_ = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
  }
  // Runs on early returns too, so a pass can leave at any point after creating the object.
  ~SavedState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glUseProgram(static_cast<GLuint>(program_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    for (int unit = 0; unit < 2; ++unit) {
      glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures_[unit]));
    }
    // Comes after the loop, which changes the active unit itself.
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glBlendEquation(static_cast<GLenum>(blendEquation_));
    glBlendFunc(static_cast<GLenum>(blendSource_), static_cast<GLenum>(blendDestination_));
    Toggle(GL_BLEND, blend_);
    Toggle(GL_DEPTH_TEST, depthTest_);
    Toggle(GL_SCISSOR_TEST, scissor_);
    Toggle(GL_CULL_FACE, cull_);
  }
  // A copy would restore the same state a second time, possibly in the middle of another pass.
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  static void Toggle(GLenum capability, GLboolean on) {
    on ? glEnable(capability) : glDisable(capability);
  }

  GLint drawFramebuffer_ = 0, readFramebuffer_ = 0, viewport_[4] = {}, program_ = 0,
        vertexArray_ = 0;
  GLint activeTexture_ = GL_TEXTURE0, textures_[2] = {};
  GLint blendEquation_ = GL_FUNC_ADD, blendSource_ = GL_ONE, blendDestination_ = GL_ZERO;
  GLboolean blend_ = GL_FALSE, depthTest_ = GL_FALSE, scissor_ = GL_FALSE, cull_ = GL_FALSE;
};

// Use units 0 and 1 only: SavedState records and restores no others.
void BindTexture(int unit, GLuint texture) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

// Tests support by building a 1 x 1 RGBA32F framebuffer and asking whether it is complete, since
// OpenGL ES 3.0 alone does not promise rendering to float textures. The framebuffer binding is put
// back, but the active unit is left with no 2D texture bound.
bool FloatTargetsWork() {
  GLuint texture = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, 0);
  return complete;
}

}  // namespace

// Constructing this compiles the four programs, so it needs a current context. Only the capture
// program draws real meshes; the others work out their vertices from gl_VertexID and
// gl_InstanceID.
struct GlPaintPasses::Programs {
  Programs()
      : capture(kCaptureVertex, kCaptureFragment),
        brushCut(kFullTargetVertex, kBrushCutFragment),
        stamp(kStampVertex, kStampFragment),
        counter(kFullTargetVertex, kCounterFragment) {}

  rv::PrimitiveMeshes meshes;
  rv::ShaderProgram capture;
  rv::ShaderProgram brushCut;
  rv::ShaderProgram stamp;
  rv::ShaderProgram counter;
};

bool GlPaintPasses::ContextCurrent() { return glGetString(GL_VERSION) != nullptr; }

void GlPaintPasses::Offer() {
  // The factory refuses in two ways: it returns null when there is no context, but lets Create
  // throw when a context exists and lacks something.
  PaintSystem::UseGpuPasses([](const PaintShaderNames& names) -> std::unique_ptr<PaintPasses> {
    if (!ContextCurrent()) return nullptr;  // headless
    return Create(names);
  });
}

// Returns an empty string when the context is good enough, otherwise the end of the sentence "the
// painting passes need ...". It works on its arguments alone and makes no GL call.
std::string GlPaintPasses::MissingFeature(std::string_view versionString, bool floatTargets) {
  constexpr std::string_view kEs = "OpenGL ES ";
  const bool es = versionString.substr(0, kEs.size()) == kEs;
  // The copy gives sscanf the terminating zero that a string_view does not guarantee. For "OpenGL
  // ES 3.2 build" it holds "3.2 build", and the text after the two numbers is ignored.
  const std::string number(es ? versionString.substr(kEs.size()) : versionString);
  int major = 0, minor = 0;
  if (std::sscanf(number.c_str(), "%d.%d", &major, &minor) != 2) {
    return "an OpenGL version it can read (the context says '" + std::string(versionString) + "')";
  }
  // ES is accepted from 3.0 and desktop OpenGL from 3.3: desktop 3.2 fails on the minor number,
  // while 4.0 passes on the major one alone.
  const int needMajor = 3, needMinor = es ? 0 : 3;
  if (major < needMajor || (major == needMajor && minor < needMinor)) {
    return std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " (the context has " +
           std::to_string(major) + "." + std::to_string(minor) + ")";
  }
  if (!floatTargets) return "float render targets (RGBA32F)";
  return {};
}

// The order of the checks matters: the version string and the float test need a context, and the
// programs are compiled last, once the version is known to suffice. Failures are reported as
// rv::RenderError.
std::unique_ptr<GlPaintPasses> GlPaintPasses::Create(const PaintShaderNames& names) {
  if (!ContextCurrent()) throw rv::RenderError("the painting passes need a current OpenGL context");
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const std::string missing = MissingFeature(version, FloatTargetsWork());
  if (!missing.empty()) throw rv::RenderError("the painting passes need " + missing);
  if (const std::string unknown = names.FirstUnknown(); !unknown.empty()) {
    throw rv::RenderError("no painting shader for " + unknown);
  }
  return std::unique_ptr<GlPaintPasses>(new GlPaintPasses(std::make_unique<Programs>()));
}

GlPaintPasses::GlPaintPasses(std::unique_ptr<Programs> programs) : programs_(std::move(programs)) {
  // Core profile OpenGL refuses to draw without a bound vertex array, even when the shader reads
  // no attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
}

GlPaintPasses::~GlPaintPasses() {
  FreeTarget(capture_);
  FreeTarget(brush_);
  FreeTarget(counter_);
  for (auto& [texture, target] : masks_) FreeTarget(target);
  // OpenGL ignores the name 0, so this also holds when no shape was ever uploaded.
  glDeleteTextures(1, &shapeTexture_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Keeps a target that already has the right size, which makes calling this every frame cheap.
// Otherwise the old target is freed and the new one has undefined contents, so the caller must
// clear it or draw over all of it. Bindings change only when something is created, so callers bind
// the framebuffer themselves afterwards.
void GlPaintPasses::MakeTarget(Target& target, glm::ivec2 size, bool floatColor, bool depth) {
  if (target.texture != 0 && target.size == size) return;
  FreeTarget(target);
  target.size = size;
  glGenTextures(1, &target.texture);
  glBindTexture(GL_TEXTURE_2D, target.texture);
  // The default minifying filter expects mipmaps. With just one level the texture would be
  // incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (floatColor) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, size.x, size.y, 0, GL_RGBA, GL_FLOAT, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
  if (depth) {
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  }
}

void GlPaintPasses::FreeTarget(Target& target) {
  // A texture name of 0 marks a target that was never made or is already freed.
  if (target.texture == 0) return;
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteTextures(1, &target.texture);
  if (target.depth != 0) glDeleteRenderbuffers(1, &target.depth);
  // The reset makes MakeTarget build the target anew and turns a second free into a no-op.
  target = {};
}

// Draws the items in the order given and lets the depth test keep the nearest surface per pixel,
// so the list needs no sorting. An empty view returns early and leaves the previous capture in
// place.
void GlPaintPasses::Capture(const PaintView& view, std::span<const PaintCaptureItem> items) {
  if (view.size.x <= 0 || view.size.y <= 0) return;
  const SavedState saved;
  MakeTarget(capture_, view.size, true, true);
  glBindFramebuffer(GL_FRAMEBUFFER, capture_.framebuffer);
  glViewport(0, 0, view.size.x, view.size.y);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  // glClear obeys the depth mask, so with writes switched off the old depths would survive and
  // hide new surfaces.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  const rv::ShaderProgram& program = programs_->capture;
  program.Use();
  programs_->meshes.Bind();
  const int transform = program.Uniform("uTransform"), objectId = program.Uniform("uObjectId");
  for (const PaintCaptureItem& item : items) {
    const glm::mat4 m = view.viewProjection * item.model;
    glUniformMatrix4fv(transform, 1, GL_FALSE, glm::value_ptr(m));
    glUniform1f(objectId, item.objectId);
    programs_->meshes.Draw(rv::PrimitiveMeshes::ShapeOf(item.mesh));
  }
  // SavedState does not cover the depth function; the pass leaves it at GL_LEQUAL.
  glDepthFunc(GL_LEQUAL);
}

// Keeps one uploaded shape, remembered by its pointer, and uploads again when a different texture
// is passed. It returns 0 for a shape without pixels, which CutBrush turns into a full square. The
// upload binds to the active unit, so call it under a SavedState and before the pass sets its own
// textures.
unsigned int GlPaintPasses::ShapeTexture(const rv::Texture* shape) {
  if (shape == nullptr || !shape->hasPixels()) return 0;
  if (shape == shapeSource_ && shapeTexture_ != 0) return shapeTexture_;
  if (shapeTexture_ == 0) glGenTextures(1, &shapeTexture_);
  glBindTexture(GL_TEXTURE_2D, shapeTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Alignment 1 tells OpenGL that the rows follow one another without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, shape->width, shape->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, shape->pixels.data());
  shapeSource_ = shape;
  return shapeTexture_;
}

// Fills each brush texel from the capture pixel under it. With a 64 texel brush, a 1000 x 500
// capture and _OffsetScale (0.4, 0.3, 0.2, 0.4), the centre of texel (0, 0) lies at t = 0.0078,
// which leads to 401.56 and 151.56, so it reads pixel (401, 151).
void GlPaintPasses::CutBrush(const rv::Material& brushMaterial, int brushResolution) {
  // A resolution of zero or less becomes 1, as a target needs at least one texel.
  const int n = std::max(brushResolution, 1);
  const SavedState saved;
  MakeTarget(brush_, {n, n}, true, false);
  const rv::TextureRef shape = brushMaterial.GetTexture("_BrushTex");
  const GLuint shapeTexture = ShapeTexture(shape.get());
  glBindFramebuffer(GL_FRAMEBUFFER, brush_.framebuffer);
  glViewport(0, 0, n, n);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  // With nothing captured yet the brush is emptied, because a new target's contents are undefined
  // and Stamp could take them for paint.
  if (capture_.texture == 0) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const rv::ShaderProgram& program = programs_->brushCut;
  program.Use();
  BindTexture(0, capture_.texture);
  BindTexture(1, shapeTexture);
  glUniform1i(program.Uniform("uCapture"), 0);
  glUniform1i(program.Uniform("uBrushShape"), 1);
  glUniform1i(program.Uniform("uHasShape"), shapeTexture != 0 ? 1 : 0);
  const glm::vec4 offsetScale = brushMaterial.GetVector("_OffsetScale");
  glUniform4fv(program.Uniform("uOffsetScale"), 1, glm::value_ptr(offsetScale));
  glUniform2f(program.Uniform("uCaptureSize"), static_cast<float>(capture_.size.x),
              static_cast<float>(capture_.size.y));
  glUniform1f(program.Uniform("uResolution"), static_cast<float>(n));
  glBindVertexArray(emptyVertexArray_);
  // The three vertices land at (-1, -1), (3, -1) and (-1, 3), a triangle large enough to contain
  // the whole target.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPaintPasses::ReadBrush(std::vector<glm::vec4>& texels) {
  texels.assign(static_cast<std::size_t>(brush_.size.x) * static_cast<std::size_t>(brush_.size.y),
                glm::vec4(0.0f));
  if (brush_.texture == 0) return;
  const SavedState saved;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, brush_.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Texels arrive row by row from the lower-left corner, and the call waits until the card has
  // finished the cut.
  glReadPixels(0, 0, brush_.size.x, brush_.size.y, GL_RGBA, GL_FLOAT, texels.data());
}

void GlPaintPasses::Clear(rv::Texture& mask) {
  const SavedState saved;
  // The lookup adds an entry for a mask seen for the first time; no other pass does so.
  Target& target = masks_[&mask];
  MakeTarget(target, {mask.width, mask.height}, false, false);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, mask.width, mask.height);
  // Alpha holds the paint: 0 is bare and 1 is painted. Colour starts white, so stamping changes
  // nothing but alpha.
  glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Masks share one counter, so a mask does not get an earlier number back even after its target
  // was rebuilt.
  target.revision = nextRevision_++;
}

// Adds the current brush to the mask, leaving out brush texels that are empty or whose object id
// differs from _ObjectID by 0.5 or more. Nothing happens before the mask's first Clear or the
// first CutBrush.
void GlPaintPasses::Stamp(rv::Texture& mask, const rv::Material& uvPassMaterial) {
  const auto found = masks_.find(&mask);
  if (found == masks_.end() || brush_.texture == 0) return;
  Target& target = found->second;
  const int asked = static_cast<int>(uvPassMaterial.GetFloat("_BrushResolution"));
  // A resolution of zero or less means the whole brush. Larger requests are cut to the real size,
  // since fetching texels outside a texture gives undefined values.
  const int n = asked > 0 ? std::min(asked, brush_.size.x) : brush_.size.x;
  const SavedState saved;
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.size.x, target.size.y);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_MAX);  // paint is only ever added
  // GL_MAX ignores the blend factors.
  glBlendFunc(GL_ONE, GL_ONE);
  const rv::ShaderProgram& program = programs_->stamp;
  program.Use();
  BindTexture(0, brush_.texture);
  glUniform1i(program.Uniform("uBrush"), 0);
  glUniform1i(program.Uniform("uBrushResolution"), n);
  glUniform1f(program.Uniform("uObjectId"), uvPassMaterial.GetFloat("_ObjectID"));
  glUniform1f(program.Uniform("uTolerance"), uvPassMaterial.GetFloat("_Tolerance"));
  glUniform2f(program.Uniform("uMaskSize"), static_cast<float>(target.size.x),
              static_cast<float>(target.size.y));
  glBindVertexArray(emptyVertexArray_);
  // Draws one four-vertex strip per brush texel, 4096 for a 64 texel brush. For a coordinate of
  // 0.5, a tolerance of 0.001 and a mask 256 texels wide, the bounds 127.74 and 128.26 round down
  // to 127 and 128, so those two columns are painted. Rejected texels put their four vertices on
  // one point outside the view and draw nothing.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, n * n);
  target.revision = nextRevision_++;
}

int GlPaintPasses::Count(const rv::Texture& mask, const rv::Material& counterMaterial) {
  const auto found = masks_.find(&mask);
  if (found == masks_.end()) return 0;
  const SavedState saved;
  // Made once and kept, as its size never changes. MakeTarget is not used because this target is
  // RG8.
  if (counter_.texture == 0) {
    counter_.size = {1, 1};
    glGenTextures(1, &counter_.texture);
    glBindTexture(GL_TEXTURE_2D, counter_.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, 1, 1, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &counter_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, counter_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, counter_.texture,
                           0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, counter_.framebuffer);
  glViewport(0, 0, 1, 1);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  const rv::ShaderProgram& program = programs_->counter;
  program.Use();
  BindTexture(0, found->second.texture);
  glUniform1i(program.Uniform("uMask"), 0);
  // At least one sample is taken, which keeps the shader from dividing by zero.
  glUniform1i(program.Uniform("uSamples"),
              std::max(static_cast<int>(counterMaterial.GetFloat("_SampleResolution")), 1));
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  std::uint8_t pixel[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // RGBA bytes are a read format that OpenGL ES accepts for any normalised target; of the four,
  // just the red one carries the result.
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the card
  return pixel[0];
}

// Overwrites the texture's pixels in memory with four bytes per texel, lowest row first. The
// mask's width and height must still be those of its last Clear, which set the target's size.
void GlPaintPasses::ReadMask(rv::Texture& mask) {
  const auto found = masks_.find(&mask);
  if (found == masks_.end()) return;
  const SavedState saved;
  // glReadPixels writes through a bare pointer, so the buffer must have its full size beforehand.
  mask.pixels.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height) *
                     4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, found->second.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, mask.width, mask.height, GL_RGBA, GL_UNSIGNED_BYTE, mask.pixels.data());
}

// Masks are found by the texture's address, so call this before the texture is destroyed;
// otherwise a later texture at the same address would inherit its target.
void GlPaintPasses::Release(const rv::Texture& mask) {
  const auto found = masks_.find(&mask);
  if (found == masks_.end()) return;
  FreeTarget(found->second);
  masks_.erase(found);
}

// The passes keep ownership of the returned name. It stops being valid after Release, after a
// Clear at another size, or when the passes are destroyed.
unsigned int GlPaintPasses::NativeTexture(const rv::Texture& mask) const {
  const auto found = masks_.find(&mask);
  return found != masks_.end() ? found->second.texture : 0;
}

// The number changes with each Clear and Stamp, so comparing it with a remembered one tells
// whether a copy of the mask is out of date. A mask without a target gives 0.
std::uint64_t GlPaintPasses::Revision(const rv::Texture& mask) const {
  const auto found = masks_.find(&mask);
  return found != masks_.end() ? found->second.revision : 0;
}

}  // namespace minigames
