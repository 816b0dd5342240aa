#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Halvora::Utility {

// A delayed call: no arguments, no result.
using Invokable = std::function<void()>;

struct InvokableItem {
  enum class State : std::uint8_t {
    Scheduled,
    Cancelled,  // neutralised by CancelInvoke; dropped without a call by the pass that reaches it
    Done,       // already called (or dropped) in the current pass
  };

  Invokable func;
  // Seconds of real time since start-up at which the item is due. A double: a float's step is
  // already 1/64 s after two days of uptime.
  double executeAtTime = 0.0;
  std::string id;
  // Identifies the item for removal (callables cannot be compared); increases in queueing order.
  std::uint64_t sequence = 0;
  State state = State::Scheduled;
};

// The game's scheduler for deferred work on real (unscaled) time, so a paused or slowed game
// clock does not hold it back. It lives on the persistent object "_BriskoInvoker", created on
// first use and again whenever it has been destroyed. Main thread only; no locks.
//
// Queueing never runs the call inside InvokeDelayed: a call queued during a pass (even with a
// zero delay) is seen from the next pass on. Calls may queue and cancel other calls. A call that
// throws is logged once and never run again; the pass goes on with the next item.
class CInvoker final : public rv::Component {
 public:
  CInvoker();

  // The scheduler of the current world; creates "_BriskoInvoker" when there is none (or it has
  // been destroyed). Throws std::logic_error when no World exists.
  static CInvoker& Instance();

  // Queues `func` to run `delaySeconds` of real time from now (from process start while the game
  // clock still reads exactly 0). `id` names the item for CancelInvoke; leave it empty otherwise.
  static void InvokeDelayed(Invokable func, float delaySeconds, std::string id = {});
  // Neutralises the first scheduled item with this id; true when one was found. Items queued
  // since the last pass are not searched yet, so they cannot be cancelled before it.
  static bool CancelInvoke(const std::string& id);
  // Real seconds between the last two passes.
  static float RealDeltaTime();

  std::size_t scheduledCount() const { return invokeList.size(); }

  void Start() override;
  // The per-frame pass: O(n) in the scheduled items, no allocation once the lists have grown.
  void Update() override;

 private:
  double DueTime(float delaySeconds) const;
  void MovePendingIn();
  void RunDueItems();
  void RunItem(InvokableItem& item);
  void RemoveExecuted();

  static rv::Ref<CInvoker> _instance;

  std::vector<InvokableItem> invokeList;
  std::vector<InvokableItem> invokeListPendingAddition;
  // Sequences of the items run or dropped in the current pass, in list order.
  std::vector<std::uint64_t> invokeListExecuted;
  double fRealTimeLastFrame = 0.0;
  float fRealDeltaTime = 0.0f;
  std::uint64_t nextSequence_ = 1;
  bool inPass_ = false;
};

}  // namespace Halvora::Utility
