#pragma once
// One dot per page under `_transform`, taken from the object pools, and the dot of the page on
// screen lit. The dots live from `SetPageCount` to the next `SetPageCount` or `DiscardDots`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/paging/PageDot.h"

#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
class Template;
class Transform;
} // namespace eng

namespace sightrun {

class PageIndicator : public eng::Component {
public:
    /// Alpha of the dots of the pages not on screen.
    static constexpr float DimAlpha = 0.35f;

    /// Discards the dots, then takes `count` dots from the pool and lines them up in page order.
    void SetPageCount(int count);
    /// Gives every dot back to its pool.
    void DiscardDots();
    /// Dims every dot and lights the one of `dotIndex`; an index past the last lights the last.
    void UpdatePageDots(int dotIndex);
    /// The dots in page order.
    const std::vector<eng::Ref<PageDot>>& Dots() const { return _dots; }

    static const eng::AutoRegister Registration;

private:
    std::shared_ptr<eng::Template> _pageDotPrefab;
    eng::Ref<eng::Transform> _transform;
    std::vector<eng::Ref<PageDot>> _dots;
};

} // namespace sightrun
