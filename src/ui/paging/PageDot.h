#pragma once
// One dot of a page indicator and an element of the object pools. It never finishes on its own
// (`IsAvailable` is always false), so it comes back to its pool only when its indicator
// decommissions it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "utility/pool/IGenericPoolElement.h"

#include <cstdint>

namespace eng {
class AutoRegister;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class PageDot : public eng::Component, public IGenericPoolElement {
public:
    /// Keeps the image's colour and sets its alpha.
    void SetDotAlpha(float alpha);

    // IGenericPoolElement
    std::int32_t PoolRef() const override { return _poolRef; }
    void SetPoolRef(std::int32_t poolRef) override { _poolRef = poolRef; }
    /// Always false: a dot never finishes on its own.
    bool IsAvailable() const override { return false; }
    bool IsCommissioned() const override { return _isCommissioned; }
    void SetIsCommissioned(bool commissioned) override { _isCommissioned = commissioned; }
    bool UsesAutoPool() const override { return _usesAutoPool; }
    void SetUsesAutoPool(bool usesAutoPool) override { _usesAutoPool = usesAutoPool; }
    /// Switches the dot's object on.
    void Commission() override;
    /// Switches the dot's object off and gives it back to its pool.
    void Decommission() override;
    eng::SceneObject& ElementObject() override;
    eng::Transform& ElementTransform() override;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::Image> _image;
    eng::Ref<eng::SceneObject> _gameObject;
    eng::Ref<eng::Transform> _transform;
    std::int32_t _poolRef = 0;
    bool _isCommissioned = false;
    bool _usesAutoPool = false;
};

} // namespace sightrun
