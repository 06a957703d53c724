#pragma once
// The values tweens write: accessors that read and write one property, and the plugins that
// interpolate between a start and an end (see Tweener.h for the plugin contract). Internal to
// engine/tween.
//
// Accessors hold raw pointers; the factories tie each tween to the object owning the property,
// so a tween never steps once that object is gone or leaving.
//
// A plugin holds what each step reads; what only a restart needs (the values it started from) is
// in its `Kept`, which stays in the tween while the plugin itself sits in the manager's dense pool.

#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/math/Math.h"

#include <functional>
#include <string>
#include <utility>

namespace eng::detail {

struct LocalPositionAccess {
    Transform* transform = nullptr;
    Vec3 Get() const { return transform->LocalPosition(); }
    void Set(const Vec3& value) const { transform->SetLocalPosition(value); }
};

struct PositionAccess {
    Transform* transform = nullptr;
    Vec3 Get() const { return transform->Position(); }
    void Set(const Vec3& value) const { transform->SetPosition(value); }
};

struct LocalScaleAccess {
    Transform* transform = nullptr;
    Vec3 Get() const { return transform->LocalScale(); }
    void Set(const Vec3& value) const { transform->SetLocalScale(value); }
};

struct LocalRotationAccess {
    Transform* transform = nullptr;
    Quat Get() const { return transform->LocalRotation(); }
    void Set(const Quat& value) const { transform->SetLocalRotation(value); }
};

struct RotationAccess {
    Transform* transform = nullptr;
    Quat Get() const { return transform->Rotation(); }
    void Set(const Quat& value) const { transform->SetRotation(value); }
};

/// One axis (0 x, 1 y, 2 z) of a vector property; the other axes are read back each step so that
/// other tweens or code may move them at the same time.
template <typename Vector>
struct AxisAccess {
    Vector vector;
    int axis = 0;
    float Get() const { return vector.Get()[axis]; }
    void Set(float value) const
    {
        Vec3 whole = vector.Get();
        whole[axis] = value;
        vector.Set(whole);
    }
};

/// A colour property of a material ("_Color" unless told). Writing a property the material lacks
/// adds it, once, on the first step.
struct MaterialColorAccess {
    Material* material = nullptr;
    std::string property;
    Color Get() const { return material->GetColor(property); }
    void Set(const Color& value) const { material->SetColor(property, value); }
};

template <typename T>
struct FunctionAccess {
    std::function<T()> getter; ///< may be empty when the start value is given
    std::function<void(T)> setter;
    T Get() const { return getter(); }
    void Set(const T& value) const { setter(value); }
};

/// Straight-line interpolation of a float, a vector or a colour.
template <typename T, typename Access>
struct LerpPlugin {
    struct Kept {
        bool fixedFrom = false; ///< `from` was given; nothing is read at the start
        T startFrom{};
        T startTo{};
    };

    Access access;
    T to{};
    T from{};

    void Capture(Kept& kept)
    {
        if (!kept.fixedFrom) {
            from = access.Get();
        }
        kept.startFrom = from;
        kept.startTo = to;
    }
    void Set(float eased) { access.Set(from + (to - from) * eased); }
    void SetStart() { access.Set(from); }
    void SetEnd() { access.Set(to); }
    void Increment()
    {
        const T change = to - from;
        from = to;
        to = to + change;
    }
    void Restore(const Kept& kept)
    {
        from = kept.startFrom;
        to = kept.startTo;
    }
};

/// Turns to an absolute rotation along the shorter arc.
template <typename Access>
struct ShortestRotationPlugin {
    struct Kept {
        Quat startFrom{1.0f, 0.0f, 0.0f, 0.0f};
        Quat startTo{1.0f, 0.0f, 0.0f, 0.0f};
    };

    Access access;
    Quat to{1.0f, 0.0f, 0.0f, 0.0f};
    Quat from{1.0f, 0.0f, 0.0f, 0.0f};

    void Capture(Kept& kept)
    {
        from = access.Get();
        kept.startFrom = from;
        kept.startTo = to;
    }
    void Set(float eased) { access.Set(glm::slerp(from, to, eased)); }
    void SetStart() { access.Set(from); }
    void SetEnd() { access.Set(to); }
    void Increment()
    {
        const Quat change = to * glm::inverse(from);
        from = to;
        to = glm::normalize(change * to);
    }
    void Restore(const Kept& kept)
    {
        from = kept.startFrom;
        to = kept.startTo;
    }
};

/// Adds Euler degrees about the transform's own local axes to the rotation it had at the start.
/// Any amount turns the whole way (720 degrees is two turns), unlike an absolute rotation.
struct AddLocalRotationPlugin {
    struct Kept {
        Quat startFrom{1.0f, 0.0f, 0.0f, 0.0f};
    };

    Transform* transform = nullptr;
    Vec3 degrees{0.0f};
    Quat from{1.0f, 0.0f, 0.0f, 0.0f};

    void Capture(Kept& kept)
    {
        from = transform->LocalRotation();
        kept.startFrom = from;
    }
    void Set(float eased) { transform->SetLocalRotation(from * QuatFromEuler(degrees * eased)); }
    void SetStart() { transform->SetLocalRotation(from); }
    void SetEnd() { Set(1.0f); }
    void Increment() { from = glm::normalize(from * QuatFromEuler(degrees)); }
    void Restore(const Kept& kept) { from = kept.startFrom; }
};

} // namespace eng::detail
