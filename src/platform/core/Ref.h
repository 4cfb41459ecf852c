#pragma once
// Ref<T>: a link to an engine object (scene object or component) that reads as absent
// once its target has been destroyed. Objects own a life token; a Ref watches it weakly,
// so a tween, delayed call or routine holding a Ref finds out safely that its target is
// gone. Refs are copied freely; they never keep their target alive. Main thread only.
#include <memory>
#include <type_traits>

namespace platform {

struct LifeToken {};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : _token(std::make_shared<LifeToken>()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : _token(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<LifeToken> lifeToken() const { return _token; }

private:
    std::shared_ptr<LifeToken> _token;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const { return _token.expired() ? nullptr : _target; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    void reset(T* target = nullptr) {
        _target = target;
        _token = target ? static_cast<const Object*>(target)->lifeToken() : std::weak_ptr<LifeToken>{};
    }

private:
    T* _target = nullptr;
    std::weak_ptr<LifeToken> _token;
};

// Looks a Ref's target up through a dynamic type test; absent when it is not a T.
template <class T, class U> Ref<T> refCast(const Ref<U>& r) { return Ref<T>(dynamic_cast<T*>(r.get())); }

} // namespace platform
