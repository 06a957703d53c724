#pragma once
// A world for the effect tests: frames of 1/64 s (exact in binary, so counts over a second are
// whole), a seeded random generator and the shared primitive meshes forgotten between cases.

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/PrimitiveMesh.h"
#include "tests/support/WorldFixture.h"

namespace eng::test {

class FxFixture : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        FrameSeconds = 1.0f / 64.0f;
    }
    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        PrimitiveMeshes::Reset();
        Random::Seed(1234u);
    }

    /// Adds a component of type T to a new object while the object is off, lets `configure` set
    /// it up, then switches the object on (so wake-up hooks see the configured values).
    template <typename T, typename Configure>
    T& AddConfigured(std::string name, Configure&& configure)
    {
        SceneObject& object = CreateObject(std::move(name));
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        configure(component);
        object.SetActive(true);
        return component;
    }
};

} // namespace eng::test
