#include "platform/engine/Object.h"

#include <cassert>
#include <vector>

namespace rv {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Slot 0 stays empty so that a default Handle never resolves.
struct HandleTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<std::uint32_t> freeList;

  Handle Add(Object* object) {
    std::uint32_t index;
    if (freeList.empty()) {
      index = static_cast<std::uint32_t>(slots.size());
      slots.push_back({});
    } else {
      index = freeList.back();
      freeList.pop_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
  }

  void Remove(Handle handle) {
    Slot& slot = slots[handle.index];
    assert(slot.generation == handle.generation);
    slot.object = nullptr;
    ++slot.generation;
    freeList.push_back(handle.index);
  }

  Object* Find(Handle handle) const {
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
};

// Never destroyed: objects held by other statics (type prototypes, process-wide slots) leave
// the table during exit, in an order no static destructor could keep.
HandleTable& Table() {
  static HandleTable* table = new HandleTable;
  return *table;
}

}  // namespace

Object::Object() : handle_(Table().Add(this)) {}

Object::~Object() { Table().Remove(handle_); }

Object* detail::Resolve(Handle handle) { return Table().Find(handle); }

}  // namespace rv
