#pragma once

#include <cstdint>

namespace rv {

// An id plus a generation. Index 0 is "none"; a slot's generation changes when its object dies,
// so a stale handle never resolves to a later object that reuses the slot.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

// Base of everything a Ref<T> can point to (game objects and components). Registers itself in the
// process-wide handle table on construction and leaves it on destruction. Main thread only.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

namespace detail {
// The live object behind a handle, or nullptr once it has been destroyed.
Object* Resolve(Handle handle);
}  // namespace detail

}  // namespace rv
