#pragma once

#include <cstddef>
#include <vector>

#include "game/core/PerWorld.h"
#include "platform/engine/Ref.h"

namespace game {

// A class-wide registry of live objects, one list per world, that reads like the vector of
// rv::Ref<T> it holds (the AI racers, the transform resets). Main thread only.
template <class T>
class WorldList {
 public:
  using List = std::vector<rv::Ref<T>>;

  constexpr WorldList() = default;

  List& get() const { return list_.get(); }
  List& In(rv::World& world) const { return list_.In(world); }
  operator const List&() const { return get(); }  // NOLINT(google-explicit-constructor)

  auto begin() const { return get().begin(); }
  auto end() const { return get().end(); }
  std::size_t size() const { return get().size(); }
  bool empty() const { return get().empty(); }
  rv::Ref<T>& operator[](std::size_t index) const { return get()[index]; }
  void push_back(rv::Ref<T> object) const { get().push_back(object); }
  void clear() const { get().clear(); }

 private:
  PerWorld<List> list_;
};

}  // namespace game
