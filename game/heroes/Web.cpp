/*
 * Draws a two-point line and reads both ends again every frame, so moving the node or changing
 * point2 moves the line.
 */
#include "game/heroes/Web.h"

#include <memory>
#include <string>

#include "platform/engine/Material.h"

namespace game {

Web::Web() : rv::Component(rv::kUpdate) {}

void Web::Start() {
  line = rv::Ref<rv::LineRenderer>(gameObject().GetComponent<rv::LineRenderer>());
  rv::LineRenderer* renderer = line.get();
  if (renderer == nullptr) return;
  renderer->SetPositionCount(2);
  renderer->startWidth = kWidth;
  renderer->endWidth = kWidth;
  // The colour is asked for once, here, so a subclass sets it by overriding LineColor().
  auto material = std::make_shared<rv::Material>(std::string(kShader));
  material->SetColor(LineColor());
  renderer->SetMaterial(std::move(material));
  UpdatePoints();
}

void Web::Update() { UpdatePoints(); }

rv::Color Web::LineColor() const { return {1.0f, 1.0f, 1.0f, 1.0f}; }

void Web::UpdatePoints() {
  rv::LineRenderer* renderer = line.get();
  if (renderer == nullptr) return;
  // When the node is gone, the first end keeps its last position.
  if (const rv::GameObject* first = point1.get()) {
    renderer->SetPosition(0, first->transform().position());
  }
  renderer->SetPosition(1, point2);
}

}  // namespace game
