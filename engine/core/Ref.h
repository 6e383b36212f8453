#pragma once
// Weak handles to objects and components. A Ref reads as empty once its target is destroyed,
// so registrations that outlive a scene (or a pool reuse) never dangle.

#include <memory>

namespace engine {

/// The lifetime token every object and component carries; handles watch it.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  /// Ends the lifetime: every handle to the owner reads empty from now on.
  void End() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }
  std::weak_ptr<char> Watch() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// Makes a handle to a live object or component (T has `lifetime()`).
  Ref(T* target) : ptr_(target) {
    if (target) watch_ = target->lifetime().Watch();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// Returns the target, or null once it was destroyed.
  T* get() const { return watch_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> watch_;
};

}  // namespace engine
