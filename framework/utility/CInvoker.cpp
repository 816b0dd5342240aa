#include "framework/utility/CInvoker.h"

#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Halvora::Utility {

rv::Ref<CInvoker> CInvoker::_instance;

CInvoker::CInvoker() : rv::Component(rv::kUpdate) {}

CInvoker& CInvoker::Instance() {
  CInvoker* live = _instance.get();
  if (live != nullptr && !live->gameObject().pendingDestroy()) return *live;
  rv::World* world = rv::World::Current();
  if (world == nullptr) {
    throw std::logic_error("CInvoker needs a World: create one before queueing delayed calls");
  }
  CInvoker& created = world->CreateGameObject("_BriskoInvoker").AddComponent<CInvoker>();
  _instance = rv::Ref<CInvoker>(created);
  return created;
}

void CInvoker::InvokeDelayed(Invokable func, float delaySeconds, std::string id) {
  CInvoker& invoker = Instance();
  invoker.invokeListPendingAddition.push_back(
      InvokableItem{std::move(func), invoker.DueTime(delaySeconds), std::move(id),
                    invoker.nextSequence_++, InvokableItem::State::Scheduled});
}

bool CInvoker::CancelInvoke(const std::string& id) {
  CInvoker& invoker = Instance();
  for (InvokableItem& item : invoker.invokeList) {
    if (item.state != InvokableItem::State::Scheduled || item.id != id) continue;
    item.func = nullptr;
    item.executeAtTime = invoker.DueTime(0.0f);
    item.state = InvokableItem::State::Cancelled;
    return true;
  }
  return false;
}

float CInvoker::RealDeltaTime() { return Instance().fRealDeltaTime; }

double CInvoker::DueTime(float delaySeconds) const {
  const rv::Time& time = world().time();
  // On the very first frame the game clock reads exactly 0: delays count from process start.
  if (time.time() == 0.0f) return delaySeconds;
  return time.realtimeSinceStartup() + delaySeconds;
}

void CInvoker::Start() { world().DontDestroyOnLoad(gameObject()); }

void CInvoker::Update() {
  if (inPass_) return;  // a call that drives the pass itself would run items twice
  struct PassScope {
    explicit PassScope(bool& flag) : inPass(flag) { inPass = true; }
    ~PassScope() { inPass = false; }
    bool& inPass;
  } scope(inPass_);
  const double now = world().time().realtimeSinceStartup();
  fRealDeltaTime = static_cast<float>(now - fRealTimeLastFrame);
  fRealTimeLastFrame = now;
  MovePendingIn();
  RunDueItems();
  RemoveExecuted();
}

void CInvoker::MovePendingIn() {
  if (invokeList.empty()) {
    invokeList.swap(invokeListPendingAddition);  // both keep their capacity
  } else {
    invokeList.insert(invokeList.end(), std::make_move_iterator(invokeListPendingAddition.begin()),
                      std::make_move_iterator(invokeListPendingAddition.end()));
  }
  invokeListPendingAddition.clear();
}

void CInvoker::RunDueItems() {
  const rv::Time& time = world().time();
  // Index loop over live slots: a call may cancel a later item of this pass. The list neither
  // grows nor shrinks during the pass (new items go to invokeListPendingAddition, removal waits
  // for the end), so a slot stays put while its call runs.
  const std::size_t count = invokeList.size();
  for (std::size_t i = 0; i < count; ++i) {
    InvokableItem& item = invokeList[i];
    if (item.state == InvokableItem::State::Done) continue;
    if (item.executeAtTime > time.realtimeSinceStartup()) continue;
    RunItem(item);
  }
}

void CInvoker::RunItem(InvokableItem& item) {
  // Marked before the call, so that neither a throw nor a re-entrant CancelInvoke (which leaves
  // Done items alone) can make the item run twice or be reported as cancelled after it ran.
  item.state = InvokableItem::State::Done;
  invokeListExecuted.push_back(item.sequence);
  if (!item.func) return;
  try {
    item.func();
  } catch (const std::exception& error) {
    rv::Console::Error(std::string("Delayed call failed: ") + error.what(), &gameObject());
  } catch (...) {
    rv::Console::Error("Delayed call failed: unknown exception", &gameObject());
  }
  item.func = nullptr;  // releases what the call captured now, not at the next compaction
}

void CInvoker::RemoveExecuted() {
  if (invokeListExecuted.empty()) return;
  if (invokeListExecuted.size() == invokeList.size()) {
    invokeList.clear();
    invokeListExecuted.clear();
    return;
  }
  // Both lists are in sequence order, so one sweep removes every executed item.
  std::size_t next = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < invokeList.size(); ++i) {
    if (next < invokeListExecuted.size() && invokeList[i].sequence == invokeListExecuted[next]) {
      ++next;
      continue;
    }
    if (kept != i) invokeList[kept] = std::move(invokeList[i]);
    ++kept;
  }
  invokeList.resize(kept);
  invokeListExecuted.clear();
}

}  // namespace Halvora::Utility
