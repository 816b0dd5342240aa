#pragma once

#include "game/heroes/Web.h"

namespace game {

// The black swing web (CATWOMAN's).
class WebBlack final : public Web {
 protected:
  rv::Color LineColor() const override;
};

}  // namespace game
