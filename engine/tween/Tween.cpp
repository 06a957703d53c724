/*
 * Creates tweens and sequences and hands them over to be stepped. A tween factory picks an access
 * (where a value is read and written) and a plugin (how it changes), and the helpers below pass
 * both to Register, which builds the Tweener, gives it its duration and target, registers it and
 * returns a weak handle. Tweens of transforms and materials also carry the object whose death ends
 * them. Sequence registers an empty SequenceCore directly, since it has no plugin.
 */
#include "engine/tween/Tween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenPlugins.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace eng {
namespace {

using namespace detail;

// Shared end of the tween factories. `target` may be null, in which case the tween has no object
// to watch; `kept` is default-made unless the caller has start data to pass, as Given does.
template <typename Plugin>
TweenHandle Register(Plugin plugin, float duration, Object* target, typename Plugin::Kept kept = {})
{
    auto tween = std::make_shared<Tweener<Plugin>>(std::move(plugin), std::move(kept));
    tween->SetLoopDuration(static_cast<double>(duration));
    if (target != nullptr) {
        tween->SetTarget(*target);
    }
    // Taken before the move below, which can leave `tween` empty. The handle is weak, so holding
    // one does not keep the tween alive.
    std::weak_ptr<TweenCore> handle = tween;
    RegisterTween(std::move(tween));
    return TweenHandle(std::move(handle));
}

/// A transform lives inside its scene object, so its tweens watch the scene object.
Object* OwnerOf(Transform& transform)
{
    return &transform.Owner();
}

// `T` is deduced from `to`, so it has to be the type the access reads and writes: float for a
// single axis, Vec3 for a whole position. The plugin's start value is not set here, as it is read
// when the tween starts.
template <typename Access, typename T>
TweenHandle Lerp(Access access, const T& to, float duration, Object* target)
{
    LerpPlugin<T, Access> plugin{std::move(access), to};
    return Register(std::move(plugin), duration, target);
}

// Wraps the two functions as an access, so that getter and setter tweens take the same path as
// those of transforms.
template <typename T>
TweenHandle Functions(std::function<T()> getter, std::function<void(T)> setter, const T& to, float duration,
                      Object* target)
{
    return Lerp(FunctionAccess<T>{std::move(getter), std::move(setter)}, to, duration, target);
}

// For tweens whose start value is known in advance. There is no target to watch, so whatever
// `setter` captures must outlive the tween.
template <typename T>
TweenHandle Given(std::function<void(T)> setter, const T& from, const T& to, float duration)
{
    using Plugin = LerpPlugin<T, FunctionAccess<T>>;
    // The end value comes before the start value in the plugin; swapped, the tween would run
    // backwards. The getter stays empty, and calling an empty std::function throws, so the start
    // has to come from `from`.
    Plugin plugin{FunctionAccess<T>{{}, std::move(setter)}, to, from};
    typename Plugin::Kept kept;
    // Marks the start value as given, so that it is not read through the empty getter.
    kept.fixedFrom = true;
    return Register(std::move(plugin), duration, nullptr, std::move(kept));
}

} // namespace

// The access holds a plain pointer to the transform, which lives only as long as its scene object.
// That is why the transform factories here all pass the owner as target.
TweenHandle Tween::LocalMove(Transform& transform, const Vec3& to, float duration)
{
    return Lerp(LocalPositionAccess{&transform}, to, duration, OwnerOf(transform));
}

TweenHandle Tween::LocalMoveX(Transform& transform, float to, float duration)
{
    // The number is the axis: 0 for x, 1 for y, 2 for z. As only that axis is written, separate
    // tweens can drive x and y of one transform side by side.
    return Lerp(AxisAccess<LocalPositionAccess>{{&transform}, 0}, to, duration, OwnerOf(transform));
}

TweenHandle Tween::LocalMoveY(Transform& transform, float to, float duration)
{
    return Lerp(AxisAccess<LocalPositionAccess>{{&transform}, 1}, to, duration, OwnerOf(transform));
}

TweenHandle Tween::LocalMoveZ(Transform& transform, float to, float duration)
{
    return Lerp(AxisAccess<LocalPositionAccess>{{&transform}, 2}, to, duration, OwnerOf(transform));
}

TweenHandle Tween::Move(Transform& transform, const Vec3& to, float duration)
{
    return Lerp(PositionAccess{&transform}, to, duration, OwnerOf(transform));
}

TweenHandle Tween::MoveX(Transform& transform, float to, float duration)
{
    return Lerp(AxisAccess<PositionAccess>{{&transform}, 0}, to, duration, OwnerOf(transform));
}

TweenHandle Tween::MoveY(Transform& transform, float to, float duration)
{
    return Lerp(AxisAccess<PositionAccess>{{&transform}, 1}, to, duration, OwnerOf(transform));
}

TweenHandle Tween::MoveZ(Transform& transform, float to, float duration)
{
    return Lerp(AxisAccess<PositionAccess>{{&transform}, 2}, to, duration, OwnerOf(transform));
}

// The angles become a quaternion at once, which drops whole turns: 370 degrees about y ends like
// 10, and 270 from no rotation turns 90 the other way. Use LocalRotateBy for spins.
TweenHandle Tween::LocalRotate(Transform& transform, const Vec3& degrees, float duration)
{
    ShortestRotationPlugin<LocalRotationAccess> plugin{{&transform}, QuatFromEuler(degrees)};
    return Register(std::move(plugin), duration, OwnerOf(transform));
}

TweenHandle Tween::Rotate(Transform& transform, const Vec3& degrees, float duration)
{
    ShortestRotationPlugin<RotationAccess> plugin{{&transform}, QuatFromEuler(degrees)};
    return Register(std::move(plugin), duration, OwnerOf(transform));
}

TweenHandle Tween::LocalRotateBy(Transform& transform, const Vec3& degrees, float duration)
{
    // The angles are handed over as degrees, not as a quaternion, since 360 degrees would become
    // no rotation at all.
    return Register(AddLocalRotationPlugin{&transform, degrees}, duration, OwnerOf(transform));
}

TweenHandle Tween::Scale(Transform& transform, const Vec3& to, float duration)
{
    return Lerp(LocalScaleAccess{&transform}, to, duration, OwnerOf(transform));
}

// Every axis runs from its own start value to `to`, so proportions are not kept: (1, 2, 4) scaled
// to 3 ends as (3, 3, 3).
TweenHandle Tween::Scale(Transform& transform, float to, float duration)
{
    return Scale(transform, Vec3(to), duration);
}

TweenHandle Tween::Tint(Material& material, const Color& to, float duration)
{
    return Tint(material, std::string(Material::ColorProperty), to, duration);
}

TweenHandle Tween::Tint(Material& material, std::string property, const Color& to, float duration)
{
    // The property name is moved into the access, so the tween owns it and the caller's string
    // need not outlive the call. The material is itself the object to watch.
    return Lerp(MaterialColorAccess{&material, std::move(property)}, to, duration, &material);
}

// The getter's return type picks the overload and fixes `T` for the helpers; `to` has the same
// type, so no conversion happens along the way.
TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration)
{
    return Functions(std::move(getter), std::move(setter), to, duration, nullptr);
}

TweenHandle Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, const Vec2& to, float duration)
{
    return Functions(std::move(getter), std::move(setter), to, duration, nullptr);
}

TweenHandle Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& to, float duration)
{
    return Functions(std::move(getter), std::move(setter), to, duration, nullptr);
}

TweenHandle Tween::To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, const Vec4& to, float duration)
{
    return Functions(std::move(getter), std::move(setter), to, duration, nullptr);
}

// Passing `target` is what makes captured references to it usable: once it is gone, the tween is
// killed without its completion callback.
TweenHandle Tween::To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration)
{
    return Functions(std::move(getter), std::move(setter), to, duration, &target);
}

TweenHandle Tween::To(Object& target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, const Vec2& to,
                      float duration)
{
    return Functions(std::move(getter), std::move(setter), to, duration, &target);
}

TweenHandle Tween::To(Object& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& to,
                      float duration)
{
    return Functions(std::move(getter), std::move(setter), to, duration, &target);
}

TweenHandle Tween::To(Object& target, std::function<Vec4()> getter, std::function<void(Vec4)> setter, const Vec4& to,
                      float duration)
{
    return Functions(std::move(getter), std::move(setter), to, duration, &target);
}

// Nothing is read from the game, so the tween starts at `from` whatever the value is by then.
TweenHandle Tween::FromTo(std::function<void(float)> setter, float from, float to, float duration)
{
    return Given(std::move(setter), from, to, duration);
}

TweenHandle Tween::FromTo(std::function<void(Vec2)> setter, const Vec2& from, const Vec2& to, float duration)
{
    return Given(std::move(setter), from, to, duration);
}

TweenHandle Tween::FromTo(std::function<void(Vec3)> setter, const Vec3& from, const Vec3& to, float duration)
{
    return Given(std::move(setter), from, to, duration);
}

TweenHandle Tween::FromTo(std::function<void(Vec4)> setter, const Vec4& from, const Vec4& to, float duration)
{
    return Given(std::move(setter), from, to, duration);
}

SequenceHandle Tween::Sequence()
{
    // SequenceHandle::Building casts the core back to SequenceCore without a check, so this must
    // stay the type made here.
    auto sequence = std::make_shared<SequenceCore>();
    std::weak_ptr<TweenCore> handle = sequence;
    RegisterTween(std::move(sequence));
    return SequenceHandle(std::move(handle));
}

} // namespace eng
