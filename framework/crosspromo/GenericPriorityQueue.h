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
template <class TItem, class TPriority, class TComparer = DefaultPriorityComparer<TPriority>>
class GenericPriorityQueue {
  static_assert(std::is_base_of_v<GenericPriorityQueueNode<TPriority>, TItem>,
                "queue items must derive from GenericPriorityQueueNode");

 public:
  class Iterator;

  explicit GenericPriorityQueue(int maxNodes, TComparer comparer = TComparer())
      : nodes_(SlotCount(maxNodes), nullptr), comparer_(std::move(comparer)) {}

  int Count() const { return numNodes_; }
  int MaxSize() const { return static_cast<int>(nodes_.size()) - 1; }

  // Empties the heap; the nodes' own fields and the insertion counter are left as they are.
  void Clear() {
    std::fill(nodes_.begin() + 1, nodes_.begin() + 1 + numNodes_, nullptr);
    numNodes_ = 0;
  }

  // O(1): whether this very node sits in the slot it names. Safe for stale or foreign nodes.
  bool Contains(const TItem* node) const {
    const std::int32_t index = node->queueIndex_;
    return index > 0 && index <= MaxSize() && nodes_[static_cast<std::size_t>(index)] == node;
  }

  // Precondition: Count() < MaxSize() and the node is not in this queue.
  void Enqueue(TItem* node, const TPriority& priority) {
    node->priority_ = priority;
    ++numNodes_;
    nodes_[static_cast<std::size_t>(numNodes_)] = node;
    node->queueIndex_ = numNodes_;
    node->insertionIndex_ = numNodesEverEnqueued_++;
    CascadeUp(node);
  }

  // Precondition: Count() > 0. The returned node keeps its stale QueueIndex.
  TItem* Dequeue() {
    TItem* result = nodes_[1];
    if (numNodes_ == 1) {
      nodes_[1] = nullptr;
      numNodes_ = 0;
      return result;
    }
    TItem* last = nodes_[static_cast<std::size_t>(numNodes_)];
    nodes_[static_cast<std::size_t>(numNodes_)] = nullptr;
    --numNodes_;
    CascadeDownFromRoot(last);
    return result;
  }

  // The first node, or nullptr when the queue is empty.
  TItem* First() const { return numNodes_ == 0 ? nullptr : nodes_[1]; }

  // Precondition: the node is in this queue. Keeps the node's insertion number.
  void UpdatePriority(TItem* node, const TPriority& priority) {
    node->priority_ = priority;
    OnNodeUpdated(node);
  }

  // Precondition: the node is in this queue. The removed node keeps its stale QueueIndex.
  void Remove(TItem* node) {
    const auto lastIndex = static_cast<std::size_t>(numNodes_);
    if (static_cast<std::size_t>(node->queueIndex_) == lastIndex) {
      nodes_[lastIndex] = nullptr;
      --numNodes_;
      return;
    }
    TItem* last = nodes_[lastIndex];
    nodes_[static_cast<std::size_t>(node->queueIndex_)] = last;
    last->queueIndex_ = node->queueIndex_;
    nodes_[lastIndex] = nullptr;
    --numNodes_;
    OnNodeUpdated(last);
  }

  // Precondition: maxNodes >= Count().
  void Resize(int maxNodes) {
    std::vector<TItem*> resized(SlotCount(maxNodes), nullptr);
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
      if (nodes_[i] == nullptr) {
        continue;
      }
      for (const std::size_t child : {2 * i, 2 * i + 1}) {
        if (child < size && nodes_[child] != nullptr &&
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

    reference operator*() const { return queue_->nodes_[static_cast<std::size_t>(index_)]; }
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

  bool HasHigherPriority(const TItem* higher, const TItem* lower) const {
    const int order = comparer_(higher->priority_, lower->priority_);
    if (order != 0) {
      return order < 0;
    }
    return higher->insertionIndex_ < lower->insertionIndex_;
  }

  // Moves the hole upwards and writes the node once, at the end.
  void CascadeUp(TItem* node) {
    if (node->queueIndex_ <= 1) {
      return;
    }
    std::int32_t index = node->queueIndex_;
    while (index > 1) {
      const std::int32_t parentIndex = index >> 1;
      TItem* parent = nodes_[static_cast<std::size_t>(parentIndex)];
      if (HasHigherPriority(parent, node)) {
        break;
      }
      nodes_[static_cast<std::size_t>(index)] = parent;
      parent->queueIndex_ = index;
      index = parentIndex;
    }
    node->queueIndex_ = index;
    nodes_[static_cast<std::size_t>(index)] = node;
  }

  // Moves the hole downwards and writes the node once, at the end.
  void CascadeDown(TItem* node) {
    std::int32_t index = node->queueIndex_;
    while (true) {
      const std::int32_t left = 2 * index;
      if (left > numNodes_) {
        break;
      }
      const std::int32_t right = left + 1;
      TItem* leftNode = nodes_[static_cast<std::size_t>(left)];
      std::int32_t chosen = 0;
      if (HasHigherPriority(leftNode, node)) {
        chosen = (right > numNodes_ ||
                  HasHigherPriority(leftNode, nodes_[static_cast<std::size_t>(right)]))
                     ? left
                     : right;
      } else if (right <= numNodes_ &&
                 HasHigherPriority(nodes_[static_cast<std::size_t>(right)], node)) {
        chosen = right;
      } else {
        break;
      }
      TItem* child = nodes_[static_cast<std::size_t>(chosen)];
      nodes_[static_cast<std::size_t>(index)] = child;
      child->queueIndex_ = index;
      index = chosen;
    }
    node->queueIndex_ = index;
    nodes_[static_cast<std::size_t>(index)] = node;
  }

  // Puts `node` into the hole left at the root by a dequeue. It ends where CascadeDown would put
  // it, but in fewer comparisons: the hole first follows the better child down to a leaf (one
  // comparison a level), then climbs back while the node outranks the hole's parent. The last
  // node, which is moved here, usually belongs near the bottom, so the climb is short.
  void CascadeDownFromRoot(TItem* node) {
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
      TItem* child = nodes_[static_cast<std::size_t>(chosen)];
      nodes_[static_cast<std::size_t>(index)] = child;
      child->queueIndex_ = index;
      index = chosen;
    }
    while (index > 1) {
      const std::int32_t parentIndex = index >> 1;
      TItem* parent = nodes_[static_cast<std::size_t>(parentIndex)];
      if (!HasHigherPriority(node, parent)) {
        break;
      }
      nodes_[static_cast<std::size_t>(index)] = parent;
      parent->queueIndex_ = index;
      index = parentIndex;
    }
    node->queueIndex_ = index;
    nodes_[static_cast<std::size_t>(index)] = node;
  }

  void OnNodeUpdated(TItem* node) {
    const std::int32_t parentIndex = node->queueIndex_ >> 1;
    if (parentIndex > 0 && HasHigherPriority(node, nodes_[static_cast<std::size_t>(parentIndex)])) {
      CascadeUp(node);
    } else {
      CascadeDown(node);
    }
  }

  std::vector<TItem*> nodes_;  // 1-based; slot 0 is always empty
  int numNodes_ = 0;
  std::int64_t numNodesEverEnqueued_ = 0;  // never reset, not even by Clear
  TComparer comparer_;
};

}  // namespace Halvora::CrossPromo
