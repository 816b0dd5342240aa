/*
 * Compiles two shader stages, links them into a program and owns the program's id until
 * destruction. Failures surface as a RenderError carrying the log, after the GL objects created so
 * far have been deleted.
 */
#include "platform/render/ShaderProgram.h"

#include <string>

#include "platform/render/GlApi.h"
#include "platform/render/RenderError.h"

namespace rv {
namespace {

constexpr std::string_view kVersionLine = "#version 330 core\n";

GLuint CompileStage(GLenum stage, std::string_view body) {
  // GLSL requires the version directive ahead of any other code, so it is put before the body.
  const std::string source = std::string(kVersionLine) + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  throw RenderError(std::string("a shader did not compile: ") + log);
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody) {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexBody);
  GLuint fragment = 0;
  try {
    fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentBody);
  } catch (...) {
    // The vertex stage is a bare id that no destructor would free if the fragment stage throws.
    glDeleteShader(vertex);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here and goes away together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  char log[1024] = {};
  glGetProgramInfoLog(id_, sizeof log, nullptr, log);
  // The destructor does not run when a constructor throws, so the program is deleted by hand.
  glDeleteProgram(id_);
  throw RenderError(std::string("a shader program did not link: ") + log);
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace rv
