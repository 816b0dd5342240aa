#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/crosspromo/GenericPriorityQueue.h"
#include "framework/crosspromo/InvalidOperationError.h"
#include "framework/crosspromo/PriorityQueueItemText.h"

namespace Halvora::CrossPromo {

// Growable, thread-safe, stable minimum priority queue of plain items. The same item may be
// enqueued more than once; item operations act on its earliest-enqueued node still present.
// Every public operation holds one re-entrant lock, so a comparer or an item's text may call back
// into the queue on the same thread.
template <class TItem, class TPriority = float,
          class TComparer = DefaultPriorityComparer<TPriority>,
          class TEquality = std::equal_to<TItem>, class THash = std::hash<TItem>>
class SimplePriorityQueue {
  class SimpleNode : public GenericPriorityQueueNode<TPriority> {
   public:
    explicit SimpleNode(TItem data) : data_(std::move(data)) {}
    const TItem& Data() const { return data_; }

   private:
    TItem data_;
  };

  // The lists own the nodes: every node in the inner queue is in exactly one list.
  using NodeList = std::vector<std::unique_ptr<SimpleNode>>;

 public:
  static constexpr int INITIAL_QUEUE_SIZE = 10;

  SimplePriorityQueue() : SimplePriorityQueue(TComparer(), TEquality()) {}
  explicit SimplePriorityQueue(TComparer comparer)
      : SimplePriorityQueue(std::move(comparer), TEquality()) {}
  explicit SimplePriorityQueue(TEquality equality)
      : SimplePriorityQueue(TComparer(), std::move(equality)) {}
  SimplePriorityQueue(TComparer comparer, TEquality equality)
      : queue_(INITIAL_QUEUE_SIZE, std::move(comparer)),
        itemToNodesCache_(0, THash(), std::move(equality)) {}

  SimplePriorityQueue(const SimplePriorityQueue&) = delete;
  SimplePriorityQueue& operator=(const SimplePriorityQueue&) = delete;

  int Count() const { return count_.load(std::memory_order_acquire); }

  // Capacity of the inner heap; it grows as 10, 21, 43, 87 ... and never shrinks.
  int MaxSize() const {
    std::lock_guard lock(mutex_);
    return queue_.MaxSize();
  }

  TItem First() const {
    std::lock_guard lock(mutex_);
    if (queue_.Count() == 0) {
      throw InvalidOperationError("Cannot call .First on an empty queue");
    }
    return queue_.First()->Data();
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    queue_.Clear();
    itemToNodesCache_.clear();
    nullNodesCache_.clear();
    SyncCount();
  }

  bool Contains(const TItem& item) const {
    std::lock_guard lock(mutex_);
    if (IsNullItem(item)) {
      return !nullNodesCache_.empty();
    }
    return itemToNodesCache_.contains(item);
  }

  TItem Dequeue() {
    std::lock_guard lock(mutex_);
    if (queue_.Count() == 0) {
      throw InvalidOperationError("Cannot call Dequeue() on an empty queue");
    }
    return DequeueNoLock();
  }

  void Enqueue(TItem item, const TPriority& priority) {
    std::lock_guard lock(mutex_);
    EnqueueAndCache(std::move(item), priority);
  }

  bool EnqueueWithoutDuplicates(TItem item, const TPriority& priority) {
    std::lock_guard lock(mutex_);
    if (IsNullItem(item) ? !nullNodesCache_.empty() : itemToNodesCache_.contains(item)) {
      return false;
    }
    EnqueueAndCache(std::move(item), priority);
    return true;
  }

  void Remove(const TItem& item) {
    std::lock_guard lock(mutex_);
    if (!TryRemoveNoLock(item)) {
      throw InvalidOperationError("Cannot call Remove() on a node which is not enqueued: " +
                                  PriorityQueueItemText(item));
    }
  }

  void UpdatePriority(const TItem& item, const TPriority& priority) {
    std::lock_guard lock(mutex_);
    SimpleNode* node = GetExistingNode(item);
    if (node == nullptr) {
      throw InvalidOperationError("Cannot call UpdatePriority() on a node which is not enqueued: " +
                                  PriorityQueueItemText(item));
    }
    queue_.UpdatePriority(node, priority);
  }

  TPriority GetPriority(const TItem& item) const {
    std::lock_guard lock(mutex_);
    const SimpleNode* node = GetExistingNode(item);
    if (node == nullptr) {
      throw InvalidOperationError("Cannot call GetPriority() on a node which is not enqueued: " +
                                  PriorityQueueItemText(item));
    }
    return node->Priority();
  }

  bool TryFirst(TItem& first) const {
    first = TItem();
    if (Count() == 0) {
      return false;
    }
    std::lock_guard lock(mutex_);
    if (queue_.Count() == 0) {
      return false;
    }
    first = queue_.First()->Data();
    return true;
  }

  bool TryDequeue(TItem& item) {
    item = TItem();
    if (Count() == 0) {
      return false;
    }
    std::lock_guard lock(mutex_);
    if (queue_.Count() == 0) {
      return false;
    }
    item = DequeueNoLock();
    return true;
  }

  bool TryRemove(const TItem& item) {
    std::lock_guard lock(mutex_);
    return TryRemoveNoLock(item);
  }

  bool TryUpdatePriority(const TItem& item, const TPriority& priority) {
    std::lock_guard lock(mutex_);
    SimpleNode* node = GetExistingNode(item);
    if (node == nullptr) {
      return false;
    }
    queue_.UpdatePriority(node, priority);
    return true;
  }

  bool TryGetPriority(const TItem& item, TPriority& priority) const {
    std::lock_guard lock(mutex_);
    const SimpleNode* node = GetExistingNode(item);
    priority = node == nullptr ? TPriority() : node->Priority();
    return node != nullptr;
  }

  // A snapshot of the items in heap (array) order; later changes do not affect it.
  std::vector<TItem> Snapshot() const {
    std::lock_guard lock(mutex_);
    std::vector<TItem> items;
    items.reserve(static_cast<std::size_t>(queue_.Count()));
    for (const SimpleNode* node : queue_) {
      items.push_back(node->Data());
    }
    return items;
  }

  // Diagnostic: the dictionary, the null list and the heap agree, and the heap is ordered.
  bool IsValidQueue() const {
    std::lock_guard lock(mutex_);
    for (const auto& [item, list] : itemToNodesCache_) {
      if (!AllContained(list)) {
        return false;
      }
    }
    if (!AllContained(nullNodesCache_)) {
      return false;
    }
    for (const SimpleNode* node : queue_) {
      if (GetExistingNode(node->Data()) == nullptr) {
        return false;
      }
    }
    return queue_.IsValidQueue();
  }

 private:
  using InnerQueue = GenericPriorityQueue<SimpleNode, TPriority, TComparer>;

  void SyncCount() { count_.store(queue_.Count(), std::memory_order_release); }

  NodeList& ListFor(const TItem& item) {
    if (IsNullItem(item)) {
      return nullNodesCache_;
    }
    return itemToNodesCache_[item];
  }

  SimpleNode* GetExistingNode(const TItem& item) const {
    const NodeList* list = nullptr;
    if (IsNullItem(item)) {
      list = &nullNodesCache_;
    } else if (auto found = itemToNodesCache_.find(item); found != itemToNodesCache_.end()) {
      list = &found->second;
    }
    return list == nullptr || list->empty() ? nullptr : list->front().get();
  }

  static std::unique_ptr<SimpleNode> TakeFromList(NodeList& list, const SimpleNode* node) {
    auto position = std::find_if(list.begin(), list.end(),
                                 [node](const auto& owned) { return owned.get() == node; });
    if (position == list.end()) {
      return nullptr;
    }
    std::unique_ptr<SimpleNode> owned = std::move(*position);
    list.erase(position);
    return owned;
  }

  // Takes the node out of its list and hands over ownership; drops the dictionary entry when
  // its list becomes empty.
  std::unique_ptr<SimpleNode> RemoveFromNodeCache(const SimpleNode* node) {
    if (IsNullItem(node->Data())) {
      return TakeFromList(nullNodesCache_, node);
    }
    auto entry = itemToNodesCache_.find(node->Data());
    if (entry == itemToNodesCache_.end()) {
      return nullptr;
    }
    std::unique_ptr<SimpleNode> owned = TakeFromList(entry->second, node);
    if (entry->second.empty()) {
      itemToNodesCache_.erase(entry);
    }
    return owned;
  }

  std::unique_ptr<SimpleNode> EnqueueNoLockOrCache(TItem item, const TPriority& priority) {
    auto node = std::make_unique<SimpleNode>(std::move(item));
    if (queue_.Count() == queue_.MaxSize()) {
      queue_.Resize(queue_.MaxSize() * 2 + 1);
    }
    queue_.Enqueue(node.get(), priority);
    return node;
  }

  void EnqueueAndCache(TItem item, const TPriority& priority) {
    std::unique_ptr<SimpleNode> node = EnqueueNoLockOrCache(std::move(item), priority);
    try {
      ListFor(node->Data()).push_back(std::move(node));
    } catch (...) {
      // The list did not take the node, so it must not stay in the heap either.
      if (node != nullptr) {
        queue_.Remove(node.get());
      }
      throw;
    }
    SyncCount();
  }

  TItem DequeueNoLock() {
    SimpleNode* node = queue_.Dequeue();
    TItem item = node->Data();
    RemoveFromNodeCache(node);  // destroys the node
    SyncCount();
    return item;
  }

  bool TryRemoveNoLock(const TItem& item) {
    SimpleNode* node = GetExistingNode(item);
    if (node == nullptr) {
      return false;
    }
    queue_.Remove(node);
    RemoveFromNodeCache(node);
    SyncCount();
    return true;
  }

  bool AllContained(const NodeList& list) const {
    return std::all_of(list.begin(), list.end(),
                       [this](const auto& node) { return queue_.Contains(node.get()); });
  }

  // Guards everything below. Re-entrant: a comparer or an item's text may call back in.
  mutable std::recursive_mutex mutex_;
  InnerQueue queue_;
  std::unordered_map<TItem, NodeList, THash, TEquality> itemToNodesCache_;
  NodeList nullNodesCache_;
  // Mirrors queue_.Count() so TryFirst and TryDequeue can test emptiness before locking.
  std::atomic<int> count_{0};
};

// A SimplePriorityQueue whose ordering is any comparison function.
template <class TItem, class TPriority = float>
using FunctionOrderedPriorityQueue =
    SimplePriorityQueue<TItem, TPriority, PriorityComparison<TPriority>>;

}  // namespace Halvora::CrossPromo
