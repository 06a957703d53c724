#pragma once
// Shows 3D models inside the interface: every live mesh renderer on the "UI" layer below this
// element (its object and descendants) is drawn with an interface camera instead of the scene's.
//
// Placement: each model hangs off its nearest rect transform (or canvas) ancestor: that element's
// pivot point on screen, one local unit = that element's pixels per unit (the canvas scale times
// the transform scales), then the plain transforms between (local position, rotation, scale). So
// a model root with scale 150 makes a 2-unit character 300 canvas units tall, and a local y of
// 0.6 below it raises the character by 90. The camera is orthographic, in screen pixels, and
// looks at a model's front: a model facing +Z faces the viewer (its right hand on the viewer's
// left, and a plain transform's +X runs to the viewer's left). Lit by the renderer's light as a
// scene camera looking along +Z would light it; materials, "_Unlit" and property blocks as in the
// scene; no fog. Particle systems and trails below the element are not drawn (neither here nor
// by the scene).
//
// Draw order: the element's subtree draws its images (every graphic that is not a text) first,
// then all its models in one pass, depth-tested among themselves on a cleared depth buffer, then
// its texts. So models stand above the backgrounds of their items and below their labels. With
// `Clip`, the models are cut to the element's rectangle (unturned). A viewport inside another is
// drawn whole (images, models, texts) where the outer one draws its images.
//
// The scene's cameras never draw these meshes: the scene pass leaves out "UI"-layer meshes below
// any viewport, enabled or not. Group opacity fades the models (blended, so a half-faded model
// shows its own back faces through).
//
// Content: {"type": "UiModelViewport", "fields": {"clip": true}}.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

class SceneObject;

class UiModelViewport final : public Component {
public:
    /// The layer whose meshes a viewport draws: the engine's "UI" layer.
    static constexpr int ModelLayer = 5;

    /// Cut the models to this element's rectangle.
    bool Clip = true;

    /// True when `object` carries a viewport component (enabled or not).
    static bool IsViewport(const SceneObject& object);

    static const AutoRegister Registration;
};

} // namespace eng
