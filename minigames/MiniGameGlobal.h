#pragma once

#include <vector>

#include "minigames/MetaData.h"
#include "minigames/MiniGameEnums.h"
#include "minigames/SceneReference.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace minigames {

// The project's mini-game configuration asset: every mini-game and the shared global scene. An
// asset file holds one object with this component; loading it (enabling the component) makes it
// `instance` unless another asset already is.
class MiniGameGlobal final : public rv::Component {
 public:
  static rv::Ref<MiniGameGlobal> instance;

  SceneReference globalScene;  // loaded once under all mini-games; may be empty
  std::vector<MetaData> list;
  ProgressType progressType = ProgressType::REMEMBER_GAME_ID;

  // The first entry with that id, or nullptr.
  MetaData* Find(const std::string& id);

  // Becomes `instance`, or writes an error when another asset already is.
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace minigames
