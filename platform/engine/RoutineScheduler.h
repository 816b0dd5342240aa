#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace rv {

class Component;
class Time;

// Runs the routines of one world. Each routine resumes at most once per phase; a routine started
// or re-armed during a phase waits for a later one. Stopping a running routine (from inside
// itself) takes effect when it next suspends. Main thread only.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAllOf(const Component& owner);
  // Resumes routines waiting for the next frame, for seconds or for a predicate.
  void RunFramePhase();
  // Resumes routines waiting for the end of the frame.
  void RunEndOfFramePhase();
  std::size_t activeCount() const;

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    Ref<Component> owner;
    double dueAt = 0.0;
    int armedFrame = 0;
    std::uint64_t armedEndOfFrame = 0;
    bool running = false;
    bool finished = false;
  };

  void Resume(Entry& entry);
  void Arm(Entry& entry);
  bool IsDue(const Entry& entry) const;
  void RemoveFinished();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spareEntries_;  // finished ones, reused by Start
  RoutineId nextId_ = 1;
  std::uint64_t endOfFramePhase_ = 0;
  bool hasFinished_ = false;
};

}  // namespace rv
