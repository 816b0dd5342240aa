#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Texture.h"

namespace rv {

// A shader name plus named properties (colours, floats, vectors, textures). A value object shared
// by pointer (MaterialRef): every renderer that holds the same pointer shows a change to it.
// Renderer::material() gives an object its own copy. Setting a property that already exists does
// not allocate (per-frame recolouring is free of heap traffic). Main thread only.
class Material {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(std::string shaderName = "Standard");
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  // The main colour ("_Color"); white until set.
  Color color() const;
  void SetColor(const Color& color) { SetColor(kColor, color); }
  // The main texture ("_MainTex"); none until set.
  TextureRef mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(TextureRef texture) { SetTexture(kMainTexture, std::move(texture)); }

  // Getters return the value stored under the name, or the type's zero (transparent black, 0, a
  // zero vector, no texture) when there is none.
  void SetColor(std::string_view property, const Color& value);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetVector(std::string_view property, const glm::vec4& value);
  glm::vec4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, TextureRef texture);
  TextureRef GetTexture(std::string_view property) const;
  // Whether a value of any type is stored under the name.
  bool HasProperty(std::string_view property) const;

 private:
  template <class T>
  struct Property {
    std::string name;
    T value;
  };
  template <class T>
  static const T* Find(const std::vector<Property<T>>& list, std::string_view name);
  template <class T>
  static void Put(std::vector<Property<T>>& list, std::string_view name, T value);

  std::string name_;
  std::string shader_;
  std::vector<Property<Color>> colors_;
  std::vector<Property<float>> floats_;
  std::vector<Property<glm::vec4>> vectors_;
  std::vector<Property<TextureRef>> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace rv
