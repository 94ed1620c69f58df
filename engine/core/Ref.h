// Intrusive reference counting: the base class, the smart pointer and the per-frame pool.
#pragma once

#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    /// The second phase of construction, where virtual calls work. False abandons the object.
    virtual bool init() { return true; }

    void retain() { ++references_; }
    void release();
    /// Hands one reference to the pool, which drops it at the end of the frame.
    void autorelease();
    int referenceCount() const { return references_; }

private:
    int references_ = 1;
};

void drainAutoreleasePool();

template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~RefPtr() {
        if (object_) object_->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

/// Constructs and initialises an object that lives to the end of the frame unless something holds it.
/// Null when its `init` fails.
template <class T, class... Args> T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return static_cast<Ref*>(object)->init() ? object : nullptr;
}

/// A number that can travel with a notification.
struct Integer : Ref {
    explicit Integer(int number) : value(number) {}
    const int value;
};

} // namespace engine
