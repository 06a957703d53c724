#pragma once
// A world whose virtual-camera registry is cleared with the other statics.

#include "tests/support/WorldFixture.h"

#include "engine/camera/VirtualCamera.h"

namespace eng::test {

class CameraFixture : public WorldFixture {
protected:
    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        VirtualCamera::ResetStatics();
    }
};

} // namespace eng::test
