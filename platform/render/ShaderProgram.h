#pragma once

#include <string_view>

namespace rv {

// A linked vertex + fragment program. Shader bodies are written without a version line and kept
// valid GLSL ES 3.00 as well; the program prefixes the desktop "#version 330 core". Needs a
// current OpenGL context for its whole life. Throws RenderError with the driver's log when a
// stage does not compile or the program does not link.
class ShaderProgram {
 public:
  ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // The uniform's location, -1 when the program has none of that name.
  int Uniform(const char* name) const;

 private:
  unsigned int id_ = 0;
};

}  // namespace rv
