/*
 * Keeps a callable in a raw byte buffer and reaches it through a table of functions built for its
 * type. The table pointer doubles as the state: null means the buffer holds nothing, non-null
 * means it holds a live object of the table's type. Copying, moving, resetting and calling all go
 * through that pointer, so buffer and pointer must change together.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace rv {

template <class Signature, std::size_t Capacity>
class InlineFunction;

// A callable kept inside the object itself: like std::function, but it never allocates. A
// callable that does not fit in `Capacity` bytes is refused at compile time (capture less, or a
// handle to a larger state). Copies copy the callable; a moved-from or empty one reads false.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  // The constraint keeps this template from taking over copies of a non-const InlineFunction, for
  // which F&& would match better than the copy constructor.
  template <class F, class Callable = std::decay_t<F>>
  requires(!std::is_same_v<Callable, InlineFunction> &&
           std::is_invocable_r_v<R, Callable&, Args...>)
      InlineFunction(F&& callable) {  // NOLINT(google-explicit-constructor)
    static_assert(sizeof(Callable) <= Capacity, "the callable's captures do not fit");
    static_assert(alignof(Callable) <= alignof(std::max_align_t), "over-aligned callable");
    ::new (storage_) Callable(std::forward<F>(callable));
    ops_ = &OpsFor<Callable>::kOps;
  }

  InlineFunction(const InlineFunction& other) {
    if (other.ops_ != nullptr) other.ops_->copy(other.storage_, storage_);
    ops_ = other.ops_;
  }
  InlineFunction(InlineFunction&& other) noexcept {
    if (other.ops_ != nullptr) other.ops_->move(other.storage_, storage_);
    // The table's move has already destroyed the source's callable, so the source must become
    // empty or its destructor would destroy that object a second time.
    ops_ = std::exchange(other.ops_, nullptr);
  }
  InlineFunction& operator=(const InlineFunction& other) {
    if (this != &other) {
      // Emptying this object first means that if the copy below throws, ops_ is already null and
      // the destructor leaves the buffer alone.
      Reset();
      if (other.ops_ != nullptr) other.ops_->copy(other.storage_, storage_);
      ops_ = other.ops_;
    }
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      if (other.ops_ != nullptr) other.ops_->move(other.storage_, storage_);
      ops_ = std::exchange(other.ops_, nullptr);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const {
    // Needs a stored callable, since ops_ is read without a test. The const_cast lets a callable
    // with a non-const call operator run through a const wrapper.
    return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void* callable, Args&&... args);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to);  // leaves `from` destroyed
    void (*destroy)(void* callable);
  };

  template <class Callable>
  struct OpsFor {
    static R Invoke(void* callable, Args&&... args) {
      return (*static_cast<Callable*>(callable))(std::forward<Args>(args)...);
    }
    static void Copy(const void* from, void* to) {
      ::new (to) Callable(*static_cast<const Callable*>(from));
    }
    static void Move(void* from, void* to) {
      ::new (to) Callable(std::move(*static_cast<Callable*>(from)));
      static_cast<Callable*>(from)->~Callable();
    }
    static void Destroy(void* callable) { static_cast<Callable*>(callable)->~Callable(); }
    // One table exists per callable type, so an InlineFunction carries a single pointer beside its
    // buffer.
    static constexpr Ops kOps{&Invoke, &Copy, &Move, &Destroy};
  };

  void Reset() {
    if (ops_ != nullptr) ops_->destroy(storage_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace rv
