/*
 * Tells whether a press is on the interface, asking the event system first without a pointer id
 * and then with the first finger's. Without a current world or an event system the answer is
 * false.
 */
#include "game/feedback/GameUtil.h"

#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Touch.h"
#include "platform/engine/World.h"

namespace game {

bool GameUtil::IsPointerOverInterface() {
  rv::World* world = rv::World::Current();
  if (world == nullptr) return false;
  rv::EventSystem* events = world->GetSystem<rv::EventSystem>();
  if (events == nullptr) return false;
  if (events->IsPointerOverUI()) return true;
  const rv::Input& input = rv::Input::Of(*world);
  if (input.touchCount() == 0) return false;
  const rv::Touch& first = input.GetTouch(0);
  // The finger is checked only in the frame its touch begins; in later phases the first test alone
  // decides.
  if (first.phase != rv::TouchPhase::Began) return false;
  return events->IsPointerOverUI(first.fingerId);
}

}  // namespace game
