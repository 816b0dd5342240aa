#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/engine/Object.h"

namespace rv {

// A weak handle to a game object or component. It reads as none once the object has been removed
// (destroyed objects are removed at the end of the frame), so it never dangles. Hold one wherever a
// callback may outlive its target: delayed calls, animations, routines, SDK and download callbacks.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) : handle_(object ? object->handle() : Handle{}) {}  // NOLINT
  Ref(T& object) : handle_(object.handle()) {}                       // NOLINT
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(other.handle()) {}  // NOLINT

  // The object, or nullptr once it is gone.
  T* get() const { return static_cast<T*>(detail::Resolve(handle_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* object = get();
    assert(object && "Ref used after its object was destroyed");
    return object;
  }
  T& operator*() const { return *operator->(); }

  Handle handle() const { return handle_; }
  bool operator==(const Ref& other) const { return handle_ == other.handle_; }

 private:
  Handle handle_;
};

// Casts a handle to a derived type; none when the object is gone or of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace rv
