#pragma once

#include <cstdint>

namespace Halvora::CrossPromo {

template <class TItem, class TPriority, class TComparer>
class GenericPriorityQueue;

// Base of every node put into a GenericPriorityQueue. The queue alone writes the bookkeeping;
// derived classes may also set the priority (while the node is queued, only UpdatePriority moves
// it: the queue orders by its own copy).
template <class TPriority>
class GenericPriorityQueueNode {
 public:
  virtual ~GenericPriorityQueueNode() = default;

  const TPriority& Priority() const { return priority_; }
  // Slot in the heap; 0 for a node never enqueued, stale after it leaves (see ResetNode).
  std::int32_t QueueIndex() const { return queueIndex_; }
  // Sequence number given on enqueue and kept across priority updates.
  std::int64_t InsertionIndex() const { return insertionIndex_; }

 protected:
  void SetPriority(const TPriority& priority) { priority_ = priority; }

 private:
  template <class TItem, class TP, class TComparer>
  friend class GenericPriorityQueue;

  TPriority priority_{};
  std::int32_t queueIndex_ = 0;
  std::int64_t insertionIndex_ = 0;
};

}  // namespace Halvora::CrossPromo
