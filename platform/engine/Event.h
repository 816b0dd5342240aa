#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rv {

namespace detail {
class EventCoreBase {
 public:
  virtual ~EventCoreBase() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Keeps one subscription alive; unsubscribes when destroyed or reset. Move-only. Safe to outlive
// the event it came from.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id)
      : core_(std::move(core)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto core = core_.lock(); core && id_ != 0) core->Remove(id_);
    core_.reset();
    id_ = 0;
  }
  bool active() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<detail::EventCoreBase> core_;
  std::uint64_t id_ = 0;
};

// A multicast callback list. Raise calls the subscribers in subscription order, on the caller's
// thread, over the list as it stood when the raise began: a handler subscribed during a raise is
// called from the next raise on. A handler unsubscribed during a raise is not called any more (its
// owner may be gone). An exception from a handler stops the delivery and reaches the raiser.
// Raising with no subscribers does nothing. Main thread only.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(Handler handler) {
    const std::uint64_t id = core_->Add(std::move(handler));
    return Subscription(core_, id);
  }

  void Raise(Args... args) const {
    Core& core = *core_;
    auto keepAlive = core_;  // a handler may destroy the event's owner
    const std::size_t count = core.entries.size();
    RaiseDepth depth(core);
    for (std::size_t i = 0; i < count; ++i) {
      Entry* entry = core.entries[i].get();
      if (entry->id != 0) entry->handler(args...);
    }
  }

  void Clear() { core_->RemoveAll(); }
  std::size_t subscriberCount() const { return core_->liveCount; }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };

  struct Core final : detail::EventCoreBase {
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    std::size_t liveCount = 0;
    int raising = 0;
    bool needsCompaction = false;

    std::uint64_t Add(Handler handler) {
      entries.push_back(std::make_unique<Entry>(Entry{nextId, std::move(handler)}));
      ++liveCount;
      return nextId++;
    }
    void Remove(std::uint64_t id) override {
      for (auto& entry : entries) {
        if (entry->id == id) {
          entry->id = 0;  // the handler itself may be running: free it only after the raise
          --liveCount;
          needsCompaction = true;
          break;
        }
      }
      Compact();
    }
    void RemoveAll() {
      for (auto& entry : entries) entry->id = 0;
      liveCount = 0;
      needsCompaction = true;
      Compact();
    }
    void Compact() {
      if (raising > 0 || !needsCompaction) return;
      std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
      needsCompaction = false;
    }
  };

  struct RaiseDepth {
    explicit RaiseDepth(Core& c) : core(c) { ++core.raising; }
    ~RaiseDepth() {
      --core.raising;
      core.Compact();
    }
    Core& core;
  };

  std::shared_ptr<Core> core_;
};

}  // namespace rv
