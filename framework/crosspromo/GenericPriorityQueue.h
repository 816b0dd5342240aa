#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/crosspromo/GenericPriorityQueueNode.h"
#include "framework/crosspromo/PriorityComparer.h"

namespace Halvora::CrossPromo {

// Fixed-capacity, stable minimum heap over intrusive nodes. The lowest priority leaves first;
// equal priorities leave in insertion order. Not thread-safe, and the caller keeps the
// preconditions noted on each operation. The queue does not own its nodes.
//
// Each heap slot holds a copy of its node's priority and insertion number beside the pointer, so
// comparisons read only the array (a heap of a million nodes would otherwise miss the cache at
// every level); a node is touched only to record its new slot.
template <class TItem, class TPriority, class TComparer = DefaultPriorityComparer<TPriority>>
class GenericPriorityQueue {
  static_assert(std::is_base_of_v<GenericPriorityQueueNode<TPriority>, TItem>,
                "queue items must derive from GenericPriorityQueueNode");

 public:
  class Iterator;

  explicit GenericPriorityQueue(int maxNodes, TComparer comparer = TComparer())
      : nodes_(SlotCount(maxNodes)), comparer_(std::move(comparer)) {}

  int Count() const { return numNodes_; }
  int MaxSize() const { return static_cast<int>(nodes_.size()) - 1; }

  // Empties the heap; the nodes' own fields and the insertion counter are left as they are.
  void Clear() {
    std::fill(nodes_.begin() + 1, nodes_.begin() + 1 + numNodes_, Slot{});
    numNodes_ = 0;
  }

  // O(1): whether this very node sits in the slot it names. Safe for stale or foreign nodes.
  bool Contains(const TItem* node) const {
    const std::int32_t index = node->queueIndex_;
    return index > 0 && index <= MaxSize() && nodes_[static_cast<std::size_t>(index)].node == node;
  }

  // Precondition: Count() < MaxSize() and the node is not in this queue.
  void Enqueue(TItem* node, const TPriority& priority) {
    node->priority_ = priority;
    ++numNodes_;
    node->insertionIndex_ = numNodesEverEnqueued_++;
    CascadeUp(numNodes_, Slot{priority, node->insertionIndex_, node});
  }

  // Precondition: Count() > 0. The returned node keeps its stale QueueIndex.
  TItem* Dequeue() {
    TItem* result = nodes_[1].node;
    if (numNodes_ == 1) {
      nodes_[1] = Slot{};
      numNodes_ = 0;
      return result;
    }
    const Slot last = nodes_[static_cast<std::size_t>(numNodes_)];
    nodes_[static_cast<std::size_t>(numNodes_)] = Slot{};
    --numNodes_;
    CascadeDownFromRoot(last);
    return result;
  }

  // The first node, or nullptr when the queue is empty.
  TItem* First() const { return numNodes_ == 0 ? nullptr : nodes_[1].node; }

  // Precondition: the node is in this queue. Keeps the node's insertion number.
  void UpdatePriority(TItem* node, const TPriority& priority) {
    node->priority_ = priority;
    nodes_[static_cast<std::size_t>(node->queueIndex_)].priority = priority;
    OnSlotUpdated(node->queueIndex_);
  }

  // Precondition: the node is in this queue. The removed node keeps its stale QueueIndex.
  void Remove(TItem* node) {
    const auto lastIndex = static_cast<std::size_t>(numNodes_);
    if (static_cast<std::size_t>(node->queueIndex_) == lastIndex) {
      nodes_[lastIndex] = Slot{};
      --numNodes_;
      return;
    }
    const std::int32_t index = node->queueIndex_;
    nodes_[static_cast<std::size_t>(index)] = nodes_[lastIndex];
    nodes_[static_cast<std::size_t>(index)].node->queueIndex_ = index;
    nodes_[lastIndex] = Slot{};
    --numNodes_;
    OnSlotUpdated(index);
  }

  // Precondition: maxNodes >= Count().
  void Resize(int maxNodes) {
    std::vector<Slot> resized(SlotCount(maxNodes));
    const auto kept = static_cast<std::size_t>(std::min(maxNodes, numNodes_));
    std::copy(nodes_.begin(), nodes_.begin() + static_cast<std::ptrdiff_t>(kept) + 1,
              resized.begin());
    nodes_ = std::move(resized);
  }

  void ResetNode(TItem* node) const { node->queueIndex_ = 0; }

  // Heap (array) order, not priority order.
  Iterator begin() const { return Iterator(this, 1); }
  Iterator end() const { return Iterator(); }

  // Diagnostic: whether no child outranks its parent.
  bool IsValidQueue() const {
    const std::size_t size = nodes_.size();
    for (std::size_t i = 1; i < size; ++i) {
      if (nodes_[i].node == nullptr) {
        continue;
      }
      for (const std::size_t child : {2 * i, 2 * i + 1}) {
        if (child < size && nodes_[child].node != nullptr &&
            HasHigherPriority(nodes_[child], nodes_[i])) {
          return false;
        }
      }
    }
    return true;
  }

  // Forward iterator over slots 1..Count(); it reads Count() afresh at every step.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TItem*;
    using difference_type = std::ptrdiff_t;
    using pointer = TItem* const*;
    using reference = TItem* const&;

    Iterator() = default;
    Iterator(const GenericPriorityQueue* queue, int index) : queue_(queue), index_(index) {}

    reference operator*() const { return queue_->nodes_[static_cast<std::size_t>(index_)].node; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const Iterator& other) const {
      return AtEnd() == other.AtEnd() && (AtEnd() || index_ == other.index_);
    }

   private:
    bool AtEnd() const { return queue_ == nullptr || index_ > queue_->numNodes_; }

    const GenericPriorityQueue* queue_ = nullptr;
    int index_ = 0;
  };

 private:
  static std::size_t SlotCount(int maxNodes) {
    if (maxNodes < 0) {
      throw std::invalid_argument("GenericPriorityQueue capacity must not be negative");
    }
    return static_cast<std::size_t>(maxNodes) + 1;
  }

  // A heap slot: the node and the copy of its ordering key that comparisons read.
  struct Slot {
    TPriority priority{};
    std::int64_t insertionIndex = 0;
    TItem* node = nullptr;
  };

  bool HasHigherPriority(const Slot& higher, const Slot& lower) const {
    const int order = comparer_(higher.priority, lower.priority);
    if (order != 0) {
      return order < 0;
    }
    return higher.insertionIndex < lower.insertionIndex;
  }

  void Place(std::int32_t index, const Slot& slot) {
    nodes_[static_cast<std::size_t>(index)] = slot;
    slot.node->queueIndex_ = index;
  }

  // Moves the hole at `index` upwards and writes the slot once, at the end.
  void CascadeUp(std::int32_t index, const Slot& slot) {
    while (index > 1) {
      const std::int32_t parentIndex = index >> 1;
      const Slot& parent = nodes_[static_cast<std::size_t>(parentIndex)];
      if (HasHigherPriority(parent, slot)) {
        break;
      }
      Place(index, parent);
      index = parentIndex;
    }
    Place(index, slot);
  }

  // Moves the hole at `index` downwards and writes the slot once, at the end.
  void CascadeDown(std::int32_t index, const Slot& slot) {
    while (true) {
      const std::int32_t left = 2 * index;
      if (left > numNodes_) {
        break;
      }
      const std::int32_t right = left + 1;
      const Slot& leftSlot = nodes_[static_cast<std::size_t>(left)];
      std::int32_t chosen = 0;
      if (HasHigherPriority(leftSlot, slot)) {
        chosen = (right > numNodes_ ||
                  HasHigherPriority(leftSlot, nodes_[static_cast<std::size_t>(right)]))
                     ? left
                     : right;
      } else if (right <= numNodes_ &&
                 HasHigherPriority(nodes_[static_cast<std::size_t>(right)], slot)) {
        chosen = right;
      } else {
        break;
      }
      Place(index, nodes_[static_cast<std::size_t>(chosen)]);
      index = chosen;
    }
    Place(index, slot);
  }

  // Puts `slot` into the hole left at the root by a dequeue. It ends where CascadeDown would put
  // it, but in fewer comparisons: the hole first follows the better child down to a leaf (one
  // comparison a level), then climbs back while the slot outranks the hole's parent. The last
  // slot, which is moved here, usually belongs near the bottom, so the climb is short.
  void CascadeDownFromRoot(const Slot& slot) {
    std::int32_t index = 1;
    while (true) {
      std::int32_t chosen = 2 * index;
      if (chosen > numNodes_) {
        break;
      }
      if (chosen < numNodes_ && HasHigherPriority(nodes_[static_cast<std::size_t>(chosen) + 1],
                                                  nodes_[static_cast<std::size_t>(chosen)])) {
        ++chosen;
      }
      Place(index, nodes_[static_cast<std::size_t>(chosen)]);
      index = chosen;
    }
    while (index > 1) {
      const std::int32_t parentIndex = index >> 1;
      const Slot& parent = nodes_[static_cast<std::size_t>(parentIndex)];
      if (!HasHigherPriority(slot, parent)) {
        break;
      }
      Place(index, parent);
      index = parentIndex;
    }
    Place(index, slot);
  }

  // The slot at `index` has a new key: moves it up or down to where it belongs.
  void OnSlotUpdated(std::int32_t index) {
    const Slot slot = nodes_[static_cast<std::size_t>(index)];
    const std::int32_t parentIndex = index >> 1;
    if (parentIndex > 0 && HasHigherPriority(slot, nodes_[static_cast<std::size_t>(parentIndex)])) {
      CascadeUp(index, slot);
    } else {
      CascadeDown(index, slot);
    }
  }

  std::vector<Slot> nodes_;  // 1-based; slot 0 is always empty
  int numNodes_ = 0;
  std::int64_t numNodesEverEnqueued_ = 0;  // never reset, not even by Clear
  TComparer comparer_;
};

}  // namespace Halvora::CrossPromo
