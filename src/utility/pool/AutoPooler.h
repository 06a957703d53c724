#pragma once
// The generic pooler that also reclaims, every `MoveBackToPoolEachX` seconds of fixed steps, the
// handed-out elements that report themselves finished (`IsAvailable`). The reclaim sequence
// starts at the pooler's first frame and ends for good once the pooler is disabled or destroyed;
// enabling it again does not resume it. A sweep allocates nothing once its scratch list has grown.

#include "engine/core/Routine.h"
#include "utility/pool/GenericPooler.h"

#include <vector>

namespace sightrun {

class AutoPooler : public GenericPooler {
public:
    /// Seconds of fixed steps between reclaim sweeps.
    float MoveBackToPoolEachX = 5.0f;

    /// One sweep: decommissions every handed-out element whose `IsAvailable` is true. A failure
    /// is logged and the sweep given up.
    void CheckAndReturn();

    /// Marks every element this pooler creates as auto-pooled.
    void OnInstantiateNewPostProcess(IGenericPoolElement& element) override;

protected:
    /// Registers this pooler as `PoolingExt`'s auto pooler only.
    void AfterAwake() override;
    void Start() override;

private:
    static const eng::AutoRegister Registration;

    eng::Routine Reclaim();

    float _timer = 0.0f;
    /// Scratch of `CheckAndReturn`; empty between sweeps, capacity kept.
    std::vector<IGenericPoolElement*> _cache;
};

} // namespace sightrun
