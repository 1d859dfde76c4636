#pragma once
// Intrusive reference counting. Every node and actor derives from Ref; RefPtr is the only
// owning handle. A raw pointer never owns and is not kept past the current call (the parent
// back-pointer of a node is the one exception).

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++count_; }
  void release() {
    if (--count_ == 0) delete this;
  }
  int referenceCount() const { return count_; }

 private:
  int count_ = 0;
};

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
  ~RefPtr() {
    if (p_) p_->release();
  }
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

// Allocates a T, runs its set-up (init()) and returns it owned; empty when set-up fails.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  RefPtr<T> p(new T(std::forward<Args>(args)...));
  if (!p->init()) return nullptr;
  return p;
}

template <class T, class U>
RefPtr<T> refCast(const RefPtr<U>& p) {
  return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace engine
