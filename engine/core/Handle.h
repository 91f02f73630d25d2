#pragma once
#include <memory>

namespace engine {

// A fresh throw-away object for each stale access, so whatever is written into it is dropped. The
// last few stay alive: one expression may touch several stale handles, as in
// `view->scrollToPosition(0, view->contentPosition().y - 10)`, and the first must not be freed by
// the second.
template <class T, class Make>
T* staleSink(Make make) {
    static thread_local std::shared_ptr<T> ring[16];
    static thread_local unsigned next = 0;
    std::shared_ptr<T>& slot = ring[next++ % 16];
    slot = make();
    return slot.get();
}

// A screen's weak reference to something the display tree owns. Once the owner removes the object,
// the handle goes stale: get() is null and member access lands on a detached throw-away object, so a
// late call from a screen does nothing instead of touching freed memory.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.lock()) {}

    T* get() const { return ptr_.lock().get(); }
    std::shared_ptr<T> lock() const { return ptr_.lock(); }
    explicit operator bool() const { return !ptr_.expired(); }
    T* operator->() const {
        if (auto p = ptr_.lock()) return p.get();
        return sink();
    }
    T& operator*() const { return *operator->(); }
    void reset() { ptr_.reset(); }

private:
    static T* sink() { return staleSink<T>([] { return std::make_shared<T>(); }); }
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
