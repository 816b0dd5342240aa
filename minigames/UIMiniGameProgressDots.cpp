/*
 * Keeps a row of stage dots in step with the current mini-game. Awake builds a hidden template and
 * subscribes to the manager's class-wide events; each game start rebuilds the row, and each report
 * then marks one dot and moves on. The template has to exist before a row can be made, since new
 * dots take their parent from it.
 */
#include "minigames/UIMiniGameProgressDots.h"

#include "minigames/MiniGameManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace minigames {

void UIMiniGameProgressDots::Awake() {
  if (dotTemplate && !templateDot) {
    rv::GameObject& object = rv::Instantiate(world(), *dotTemplate, &transform());
    templateDot = object.GetComponent<UIMiniGameProgressionDot>();
    if (!templateDot)
      rv::Console::Error(dotTemplate->path() + " holds no UIMiniGameProgressionDot", &gameObject());
  }
  if (templateDot) templateDot->gameObject().SetActive(false);
  // The handlers hold a Ref and test it, so an event arriving after the widget is gone does
  // nothing.
  rv::Ref<UIMiniGameProgressDots> self(this);
  onGameBegin_ = MiniGameManager::onGameBegin.Subscribe([self] {
    if (self) self->Begin();
  });
  onGameProgress_ = MiniGameManager::onGameProgress.Subscribe([self](EventContext& context) {
    if (self) self->Progress(context);
  });
}

void UIMiniGameProgressDots::OnDestroy() {
  onGameBegin_.Reset();
  onGameProgress_.Reset();
}

void UIMiniGameProgressDots::Begin() {
  for (const auto& dot : dots) {
    if (dot) world().Destroy(dot->gameObject());
  }
  dots.clear();
  for (int i = 0; i < numStages; ++i) {
    if (UIMiniGameProgressionDot* dot = MakeDot()) dots.emplace_back(*dot);
  }
  currentDot = 0;
}

void UIMiniGameProgressDots::Progress(EventContext& context) {
  if (currentDot < 0 || currentDot >= static_cast<int>(dots.size())) return;
  // A dot that no longer exists still uses up its report, which keeps later reports on their own
  // stages.
  if (UIMiniGameProgressionDot* dot = dots[static_cast<std::size_t>(currentDot)].get()) {
    dot->SetComplete(context.boolValue);
  }
  ++currentDot;
}

UIMiniGameProgressionDot* UIMiniGameProgressDots::MakeDot() {
  if (!dotTemplate || !templateDot) return nullptr;
  rv::GameObject& copy =
      rv::Instantiate(world(), *dotTemplate, templateDot->transform().parent(), false);
  copy.SetActive(true);
  return copy.GetComponent<UIMiniGameProgressionDot>();
}

}  // namespace minigames
