/*
 * Runs coroutines in two separate passes over one list. Start runs a routine to its first wait,
 * where Arm records the frame, the phase count and any due time; RunFramePhase and
 * RunEndOfFramePhase later resume the entries whose wait is over. Finishing or stopping only sets
 * flags, and RemoveFinished destroys the coroutine frames once no entry is running, which lets a
 * running routine start or stop others while a pass is looping over entries_.
 */
#include "platform/engine/RoutineScheduler.h"

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace rv {

RoutineScheduler::~RoutineScheduler() {
  // Spare entries are left out because RemoveFinished has already destroyed their frames.
  for (auto& entry : entries_) entry->handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  std::unique_ptr<Entry> entry;
  if (spareEntries_.empty()) {
    entry = std::make_unique<Entry>();
  } else {
    // A spare still carries its last routine's destroyed handle and finished flag, so it is reset
    // before reuse.
    entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    *entry = Entry{};
  }
  entry->id = nextId_++;
  entry->handle = routine.Release();
  entry->owner = Ref<Component>(owner);
  // The reference survives nested Start calls: growing entries_ moves the pointers, not the Entry
  // on the heap.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  Resume(ref);  // runs at once up to the first wait
  return ref.id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& entry : entries_) {
    if (entry->id == id && !entry->finished) {
      entry->finished = true;
      hasFinished_ = true;
    }
  }
  RemoveFinished();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& entry : entries_) {
    if (!entry->finished && entry->owner.handle() == owner.handle()) {
      entry->finished = true;
      hasFinished_ = true;
    }
  }
  RemoveFinished();
}

void RoutineScheduler::Resume(Entry& entry) {
  // While set, this keeps IsDue from resuming the routine again and RemoveFinished from freeing
  // its frame.
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  auto& promise = entry.handle.promise();
  if (promise.error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& error) {
      what = error.what();
    } catch (...) {
    }
    Component* owner = entry.owner.get();
    Console::Error("Routine failed: " + what, owner ? &owner->gameObject() : nullptr);
    promise.error = nullptr;
    entry.finished = true;
  }
  if (entry.handle.done()) entry.finished = true;
  // Also true when the routine stopped itself during the resume, in which case its new wait is
  // never armed.
  if (entry.finished) {
    hasFinished_ = true;
    return;
  }
  Arm(entry);
}

void RoutineScheduler::Arm(Entry& entry) {
  const RoutineWait& wait = entry.handle.promise().wait;
  entry.armedFrame = time_.frameCount();
  entry.armedEndOfFrame = endOfFramePhase_;
  switch (wait.kind) {
    case WaitKind::GameSeconds:
      // A 0.5 s wait armed at time 2.0 is due at 2.5.
      entry.dueAt = time_.time() + wait.seconds;
      break;
    case WaitKind::RealSeconds:
      entry.dueAt = time_.realtimeSinceStartup() + wait.seconds;
      break;
    default:
      entry.dueAt = 0.0;
  }
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
  if (entry.finished || entry.running) return false;
  const RoutineWait& wait = entry.handle.promise().wait;
  // A wait armed in frame 10 cannot end before frame 11, even one of zero seconds.
  if (time_.frameCount() <= entry.armedFrame) return false;
  switch (wait.kind) {
    case WaitKind::NextFrame:
    case WaitKind::None:
      return true;
    case WaitKind::GameSeconds:
      return time_.time() >= entry.dueAt;
    case WaitKind::RealSeconds:
      return time_.realtimeSinceStartup() >= entry.dueAt;
    case WaitKind::Until:
      return !wait.predicate || wait.predicate();
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::RunFramePhase() {
  // Routines started during this pass land past count and are not visited until a later one.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.owner) {
      entry.finished = true;
      hasFinished_ = true;
      continue;
    }
    if (IsDue(entry)) Resume(entry);
  }
  RemoveFinished();
}

void RoutineScheduler::RunEndOfFramePhase() {
  const std::uint64_t phase = ++endOfFramePhase_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.finished || entry.running) continue;
    if (entry.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
    // Armed during phase 5, an entry holds 5 and is skipped until phase 6; armed between phases 4
    // and 5, it holds 4 and resumes in phase 5.
    if (entry.armedEndOfFrame >= phase) continue;
    if (!entry.owner) {
      entry.finished = true;
      hasFinished_ = true;
      continue;
    }
    Resume(entry);
  }
  RemoveFinished();
}

void RoutineScheduler::RemoveFinished() {
  if (!hasFinished_) return;
  bool anyRunning = false;
  for (const auto& entry : entries_) anyRunning |= entry->running;
  // hasFinished_ stays set here, so a later call does the sweep.
  if (anyRunning) return;  // a routine is on the stack: free frames once it has suspended
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->finished) {
      entries_[i]->handle.destroy();
      spareEntries_.push_back(std::move(entries_[i]));
    } else if (kept++ != i) {
      // Closes gaps in order: with A, B, C and B finished, C moves from slot 2 to slot 1 and kept
      // ends at 2.
      entries_[kept - 1] = std::move(entries_[i]);
    }
  }
  entries_.resize(kept);
  hasFinished_ = false;
}

std::size_t RoutineScheduler::activeCount() const {
  std::size_t count = 0;
  for (const auto& entry : entries_) count += entry->finished ? 0 : 1;
  return count;
}

}  // namespace rv
