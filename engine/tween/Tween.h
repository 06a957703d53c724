#pragma once
// Creating tweens. Each factory registers a tween that plays at once (first stepped at the next
// Tweens phase, which for a tween made in an Update is that same frame's) with the default ease,
// OutQuad, on scaled time, and returns its handle. Start values are read when the tween starts,
// after its delay.
//
//     _move = Tween::LocalMove(GetTransform(), target, 0.25f).OnComplete([this] { Arrived(); });
//     _move.Kill();
//
// Tweens of a transform are tied to its scene object, tweens of a component or an asset to it:
// once it is destroyed (or being destroyed) the tween dies without completing. Getter and setter
// tweens are tied to the `target` they are given, if any; without one the functions must stay
// valid for as long as the tween runs.

#include "engine/math/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <string>

namespace eng {

class Material;
class Object;
class Transform;

class Tween {
public:
    /// Moves the local position (relative to the parent).
    static TweenHandle LocalMove(Transform& transform, const Vec3& to, float duration);
    /// Moves one axis of the local position; the other two axes are left to others.
    static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float to, float duration);

    /// Moves the world position.
    static TweenHandle Move(Transform& transform, const Vec3& to, float duration);
    /// Moves one axis of the world position.
    static TweenHandle MoveX(Transform& transform, float to, float duration);
    static TweenHandle MoveY(Transform& transform, float to, float duration);
    static TweenHandle MoveZ(Transform& transform, float to, float duration);

    /// Turns the local rotation to the Euler angles `degrees`, the shorter way round.
    static TweenHandle LocalRotate(Transform& transform, const Vec3& degrees, float duration);
    /// Turns the world rotation to the Euler angles `degrees`, the shorter way round.
    static TweenHandle Rotate(Transform& transform, const Vec3& degrees, float duration);
    /// Adds `degrees` about the transform's own local axes to its rotation at the start; whole
    /// turns count (360 degrees about y is one full spin), so an endless restart loop is seamless.
    static TweenHandle LocalRotateBy(Transform& transform, const Vec3& degrees, float duration);

    /// Scales the local scale.
    static TweenHandle Scale(Transform& transform, const Vec3& to, float duration);
    /// Scales the local scale to `to` on every axis.
    static TweenHandle Scale(Transform& transform, float to, float duration);

    /// Tints a material's main colour ("_Color"); every renderer sharing the material follows.
    static TweenHandle Tint(Material& material, const Color& to, float duration);
    /// Tints the material's colour property `property`.
    static TweenHandle Tint(Material& material, std::string property, const Color& to, float duration);

    /// Tweens a value read through `getter` (at the start) and written through `setter`.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, const Vec2& to,
                          float duration);
    static TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& to,
                          float duration);
    /// Also for colours (`Color` is a 4-vector).
    static TweenHandle To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, const Vec4& to,
                          float duration);

    /// The same, tied to `target`: the tween dies with it. The usual way to tween a property of
    /// a component or an asset, capturing it by reference in both functions.
    static TweenHandle To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration);
    static TweenHandle To(Object& target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                          const Vec2& to, float duration);
    static TweenHandle To(Object& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          const Vec3& to, float duration);
    static TweenHandle To(Object& target, std::function<Vec4()> getter, std::function<void(Vec4)> setter,
                          const Vec4& to, float duration);

    /// Tweens from a given start value, written through `setter`; nothing is read.
    static TweenHandle FromTo(std::function<void(float)> setter, float from, float to, float duration);
    static TweenHandle FromTo(std::function<void(Vec2)> setter, const Vec2& from, const Vec2& to, float duration);
    static TweenHandle FromTo(std::function<void(Vec3)> setter, const Vec3& from, const Vec3& to, float duration);
    static TweenHandle FromTo(std::function<void(Vec4)> setter, const Vec4& from, const Vec4& to, float duration);

    /// An empty sequence, playing; fill it before its first step.
    static SequenceHandle Sequence();
};

} // namespace eng
