#pragma once
// The delayed-return contract: elements that can be released gradually. No pooler calls it; it
// is offered to the element's users.

namespace sightrun {

class IDelayedDespawnElement {
public:
    /// Takes the element out of the object it is attached to.
    virtual void Detach() = 0;
    /// Stops producing new content, so the element finishes on its own and the auto pooler
    /// reclaims it once `IsAvailable` is true.
    virtual void DelayedDecommission() = 0;

protected:
    IDelayedDespawnElement() = default;
    virtual ~IDelayedDespawnElement() = default;
};

} // namespace sightrun
