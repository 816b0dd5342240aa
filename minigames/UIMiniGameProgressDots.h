#pragma once

#include <vector>

#include "minigames/EventContext.h"
#include "minigames/UIMiniGameProgressionDot.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace minigames {

// A row of dots, one per stage of the current mini-game: each progress report marks the next dot
// as succeeded or failed by its bool value. Rebuilt at every onGameBegin of the manager.
class UIMiniGameProgressDots final : public rv::Component {
 public:
  int numStages = 3;
  // Scene data: the file of one dot (an object with a UIMiniGameProgressionDot). At creation one
  // hidden copy is built under the widget as the template; every dot is a copy beside it.
  rv::TemplateRef dotTemplate;
  rv::Ref<UIMiniGameProgressionDot> templateDot;
  std::vector<rv::Ref<UIMiniGameProgressionDot>> dots;
  int currentDot = 0;  // the next dot to mark

  // Creation: builds and hides the template and follows the manager's events until destruction.
  void Awake() override;
  void OnDestroy() override;

  // Destroys the old dots and makes numStages new ones.
  void Begin();
  // Marks the next dot; a report after the last dot marks nothing.
  void Progress(EventContext& context);

 private:
  UIMiniGameProgressionDot* MakeDot();

  rv::Subscription onGameBegin_;
  rv::Subscription onGameProgress_;
};

}  // namespace minigames
