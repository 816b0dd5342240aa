#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/engine/WorldSystem.h"

namespace rv {

class World;

// The one queue that hands work to a world's main thread. Every world has one from its
// construction (World::dispatcher()); it drains once per frame, after every component's Update.
//
// Posting never runs the work inside the call, also on the main thread. Post queues for the next
// drain; PostNextFrame waits for the next frame's drain, also when this frame's has not come yet.
// A drain runs what was queued when it began, in the order posted; work posted meanwhile waits for
// the next drain. Work that throws is written on the console and the rest still runs.
//
// Any thread may post; only the main thread drains. One lock guards every world's queue and the
// route to the current world's, so posting takes one lock.
class MainThreadDispatcher final : public WorldSystem {
 public:
  using Work = std::function<void()>;
  using Poster = std::function<void(Work)>;

  // Whether the new dispatcher takes over the route of PostToCurrentWorld.
  enum class Route { Take, Leave };

  // With Route::Take, becomes the route of PostToCurrentWorld until destroyed; the route then
  // returns to the dispatcher it replaced, if that one still lives.
  explicit MainThreadDispatcher(Route route = Route::Take);
  ~MainThreadDispatcher() override;
  MainThreadDispatcher(const MainThreadDispatcher&) = delete;
  MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

  // The dispatcher of `world`.
  static MainThreadDispatcher& Of(World& world);
  // The dispatcher that PostToCurrentWorld reaches: the world constructed last that still lives,
  // scratch worlds aside; nullptr without one. Main thread.
  static MainThreadDispatcher* Current() { return current_; }

  // Any thread.
  void Post(Work work);
  // Any thread. Between frames, "next frame" is the coming one.
  void PostNextFrame(Work work);
  // Any thread: posts to the dispatcher of the world that was constructed last and still lives
  // (the current world of the main thread, scratch worlds aside). False, and the work is dropped,
  // when there is none.
  static bool PostToCurrentWorld(Work work);
  // Posters for other objects and threads. They hold the queue weakly: work posted once the
  // world is gone is dropped.
  Poster poster() const;
  Poster nextFramePoster() const;

  // Main thread: runs the work that is due; returns how much ran. Cheap when nothing is queued.
  std::size_t Drain() {
    if (hasDue_.load(std::memory_order_acquire)) return DrainDue();
    hasDrained_ = true;
    return 0;
  }
  // Whether Drain has run at least once (a frame or a direct call).
  bool hasDrained() const { return hasDrained_; }
  // Work waiting, due or not.
  std::size_t pending() const;

  // Work posted for the next frame becomes due.
  void BeginFrame(World& world) override;
  void AfterUpdate(World& world) override;

  struct Queue;

 private:
  std::size_t DrainDue();

  inline static MainThreadDispatcher* current_ = nullptr;  // main thread; follows the route

  std::shared_ptr<Queue> queue_;
  // Whether the queue holds due work: set by posters, cleared by the drain, both under the lock;
  // read without it. Kept here rather than in the queue so the empty drain reads one flag.
  std::atomic<bool> hasDue_{false};
  std::weak_ptr<Queue> replacedRoute_;
  bool hasDrained_ = false;
};

}  // namespace rv
