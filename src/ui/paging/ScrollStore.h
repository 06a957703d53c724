#pragma once
// A simple pager for a plain scroll view with a fixed number of panels. It sits on the scroll
// view's content, lays `panelCounter` copies of `storePanel` out in a row `panelRange` apart, and
// once the player lets go and the content has slowed below 400 units per second, eases the
// content, fixed step by fixed step, onto the panel nearest to it. At the ends, and whenever it
// is slow, the scroll view's glide is switched off so the pager alone moves the content; a drag
// switches the glide back on.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
class RectTransform;
class ScrollRect;
class Template;
} // namespace eng

namespace sightrun {

class ScrollStore : public eng::Component {
public:
    /// Speed under which the pager takes over from the scroll view's glide.
    static constexpr float SnapVelocity = 400.0f;

    /// The player starts (true) or stops (false) dragging; a start switches the glide on.
    void Scrolling(bool scroll);

    /// The panel the content is nearest to.
    int SelectedPanel() const { return _selectedPanID; }
    /// The content positions that show each panel.
    const std::vector<eng::Vec2>& PanelPositions() const { return _posPanel; }
    const std::vector<eng::Ref<eng::SceneObject>>& Panels() const { return _instPanel; }

    static const eng::AutoRegister Registration;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    int _panelCounter = 0;
    int _panelRange = 0;
    float _snapSpeed = 0.0f;
    std::shared_ptr<eng::Template> _storePanel;
    eng::Ref<eng::ScrollRect> _scrollRect;
    std::vector<eng::Ref<eng::SceneObject>> _instPanel;
    std::vector<eng::Vec2> _posPanel;
    eng::Ref<eng::RectTransform> _contentRect;
    eng::Vec2 _contentVector{0.0f};
    int _selectedPanID = 0;
    bool _isScroll = false;
};

} // namespace sightrun
