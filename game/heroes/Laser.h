#pragma once

#include "game/heroes/Web.h"

namespace game {

// A red laser beam from an eye to the cut point.
class Laser final : public Web {
 protected:
  rv::Color LineColor() const override;
};

}  // namespace game
