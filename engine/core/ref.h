#pragma once
// Object: the shared base of scene objects and components, and Ref<T>, the weak handle
// that game code keeps across frames. A Ref reads as empty as soon as its target is
// destroyed (even before the memory goes at the end of the frame), so nothing dangles.
#include <cstdint>
#include <memory>

namespace eng {

class World;

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    bool isDestroyed() const { return destroyed_; }
    uint64_t instanceId() const { return id_; }

protected:
    Object();

private:
    friend class World;
    friend class GameObject;
    bool destroyed_ = false;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, `Ref<X> r = ptr;` reads naturally
        if (target) ptr_ = std::static_pointer_cast<T>(static_cast<Object*>(target)->shared_from_this());
    }
    T* get() const {
        auto p = ptr_.lock();
        if (!p || p->isDestroyed()) return nullptr;
        return p.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace eng
