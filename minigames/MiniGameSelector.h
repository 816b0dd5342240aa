#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace minigames {

// One place in the playing order, naming a mini-game of the MiniGameGlobal list by id.
struct MiniGameIDReference {
  std::string id;
};

// The playing-order configuration asset: an id may appear more than once.
class MiniGameSelector final : public rv::Component {
 public:
  std::vector<MiniGameIDReference> gameOrder;
};

}  // namespace minigames
