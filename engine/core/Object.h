#pragma once
// Base of everything the engine creates and destroys: scene objects, their transforms and
// components, and assets. An object can be watched through `Ref<T>`, which reads null once the
// object has been freed, so code holding a reference checks it instead of touching freed memory.

#include <memory>
#include <type_traits>

namespace eng {

class Object;

namespace detail {
/// Shared between an object and the references to it; the object clears it when it is freed.
struct ObjectAnchor {
    Object* object = nullptr;
};
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// True from the moment `Destroy` was asked for this object (or an owner of it) until it is
    /// freed at the end of the frame.
    bool IsDestroying() const { return _destroying; }

private:
    template <typename T>
    friend class Ref;
    friend class SceneObject;
    friend class World;

    void MarkDestroying() { _destroying = true; }

    std::shared_ptr<detail::ObjectAnchor> _anchor;
    bool _destroying = false;
};

/// A weak reference to an engine object. Copying it never allocates. It stays valid during the
/// frame in which its object is destroyed and reads null from the moment the object is freed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
    {
        if (object != nullptr) {
            _anchor = static_cast<const Object*>(object)->_anchor;
        }
    }
    Ref(T& object) : Ref(&object) {}

    /// A reference to a derived type converts to one of its base.
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {}

    /// The object, or null once it has been freed (or if the reference was never set).
    T* Get() const
    {
        if (!_anchor || _anchor->object == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(_anchor->object);
    }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { _anchor.reset(); }

    /// Two references are equal when they name the same object, or both read null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    std::shared_ptr<detail::ObjectAnchor> _anchor;
};

} // namespace eng
