/*
 * Gives the process an OpenGL context without a window: it opens a surfaceless EGL display,
 * creates a 3.3 core context, makes it current with no surface and attaches colour and
 * depth-stencil renderbuffers to a framebuffer of its own. Each step builds on the one before, and
 * a failed display, context or framebuffer throws RenderError. State owns the handles and releases
 * them in reverse. Callers use Bind to return to this framebuffer after another was bound.
 */
#include "platform/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include <cstring>

#include "platform/render/GlApi.h"
#include "platform/render/RenderError.h"

namespace rv {

// Held apart from OffscreenContext for the sake of failures: when that constructor throws, its own
// destructor does not run, but the finished state_ member is still destroyed and frees what was
// created so far.
struct OffscreenContext::State {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;

  ~State() {
    if (context != EGL_NO_CONTEXT) {
      // GL objects go before the context they belong to, and deleting a name that is still 0 does
      // nothing. The context is then released from the thread, since EGL puts off destroying one
      // that is current. The display stays open for the process.
      glDeleteRenderbuffers(1, &depth);
      glDeleteRenderbuffers(1, &color);
      glDeleteFramebuffers(1, &framebuffer);
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display, context);
    }
  }
};

namespace {

// eglGetError reports on the latest EGL call and resets the code, so this must run right after the
// failing call. An EGL_BAD_MATCH, for instance, reads " (EGL error 0x3009)".
std::string EglCode() {
  return fmt::format(" (EGL error {:#x})", static_cast<unsigned>(eglGetError()));
}

// One display for the process, never terminated: terminating it unloads the driver, which leaves
// some of its allocations behind unreachable.
EGLDisplay OpenSurfacelessDisplay() {
  // Set only after a successful start, so a failed attempt throws and the next call tries again
  // from the beginning.
  static EGLDisplay opened = EGL_NO_DISPLAY;
  if (opened != EGL_NO_DISPLAY) return opened;
  // Asked without a display, EGL lists its client extensions, which are known before any display
  // is opened. An EGL that cannot answer this returns null, hence the check before strstr.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (extensions == nullptr ||
      std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr) {
    throw RenderError(
        "EGL has no surfaceless platform (Debian packages libegl-mesa0 and libgl1-mesa-dri)");
  }
  EGLDisplay display =
      eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
    throw RenderError("the surfaceless EGL display did not start" + EglCode());
  }
  opened = display;
  return display;
}

}  // namespace

OffscreenContext::OffscreenContext(glm::ivec2 size)
    : state_(std::make_unique<State>()), size_(size) {
  state_->display = OpenSurfacelessDisplay();
  // eglCreateContext creates a context for the API bound on this thread, and the default is OpenGL
  // ES, so this has to come first.
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
    throw RenderError("EGL offers no desktop OpenGL" + EglCode());
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call can succeed and still match nothing, so the count is checked as well.
  if (eglChooseConfig(state_->display, configAttributes, &config, 1, &count) != EGL_TRUE ||
      count == 0) {
    config = nullptr;  // surfaceless contexts may do without a config
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  state_->context = eglCreateContext(state_->display, config, EGL_NO_CONTEXT, contextAttributes);
  if (state_->context == EGL_NO_CONTEXT)
    throw RenderError("no OpenGL 3.3 core context through EGL" + EglCode());
  // With no surface there is no default framebuffer to draw into, which is why one is built below.
  if (eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, state_->context) !=
      EGL_TRUE) {
    throw RenderError("the off-screen OpenGL context could not be made current" + EglCode());
  }
  glGenFramebuffers(1, &state_->framebuffer);
  glGenRenderbuffers(1, &state_->color);
  glGenRenderbuffers(1, &state_->depth);
  glBindRenderbuffer(GL_RENDERBUFFER, state_->color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, state_->depth);
  // Depth and stencil share one packed renderbuffer, attached below to both points at once.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, state_->color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            state_->depth);
  // Sizes the driver cannot handle are caught here. On success the framebuffer stays bound, so
  // drawing can begin without a call to Bind.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw RenderError("the off-screen framebuffer of " + std::to_string(size.x) + "x" +
                      std::to_string(size.y) + " pixels is not supported");
  }
}

// Defined here because unique_ptr needs the complete State to delete it.
OffscreenContext::~OffscreenContext() = default;

void OffscreenContext::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer); }

// Blocks until the card has carried out every command issued so far.
void OffscreenContext::Finish() const { glFinish(); }

void OffscreenContext::ReadPixels(std::vector<std::uint8_t>& rgba) const {
  rgba.resize(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
  // Binding first makes the read come from this framebuffer whatever was bound before, and it
  // stays bound afterwards. Rows arrive bottom to top, four bytes per pixel.
  Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

std::string OffscreenContext::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString returns null on an error, and building a std::string from null is undefined.
  return name != nullptr ? name : "unknown";
}

}  // namespace rv
