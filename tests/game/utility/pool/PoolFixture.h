#pragma once
// A game world with a generic and an auto pooler on one object, test templates whose root carries
// a plain pool element, and every log line kept.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "tests/game/GameFixture.h"
#include "utility/pool/AutoPooler.h"
#include "utility/pool/GenericPooler.h"
#include "utility/pool/IGenericPoolElement.h"
#include "utility/pool/PoolingExt.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sightrun::test {

/// The plain element pattern of the game's pooled classes, with a switch for `IsAvailable` and
/// a count of the copies woken, so tests see when a template was instantiated.
class TestPoolElement : public eng::Component, public IGenericPoolElement {
public:
    static inline int Woken = 0;

    bool Available = false;
    bool ThrowOnDecommission = false;
    int Commissions = 0;

    std::int32_t PoolRef() const override { return _poolRef; }
    void SetPoolRef(std::int32_t poolRef) override { _poolRef = poolRef; }
    bool IsAvailable() const override { return Available; }
    bool IsCommissioned() const override { return _commissioned; }
    void SetIsCommissioned(bool commissioned) override { _commissioned = commissioned; }
    bool UsesAutoPool() const override { return _auto; }
    void SetUsesAutoPool(bool usesAutoPool) override { _auto = usesAutoPool; }
    void Commission() override
    {
        ++Commissions;
        Owner().SetActive(true);
    }
    void Decommission() override
    {
        if (ThrowOnDecommission) {
            throw std::runtime_error("boom");
        }
        Owner().SetActive(false);
        PoolingExt::ReturnToPool(*this);
    }
    eng::SceneObject& ElementObject() override { return Owner(); }
    eng::Transform& ElementTransform() override { return GetTransform(); }

protected:
    void Awake() override { ++Woken; }
    void OnDestroy() override { PoolingExt::RemoveFromPool(*this); }

private:
    std::int32_t _poolRef = 0;
    bool _commissioned = false;
    bool _auto = false;
};

inline const eng::AutoRegister TestPoolElementRegistration([] {
    eng::Register<TestPoolElement>("TestPoolElement").Field("available", &TestPoolElement::Available);
});

class PoolFixture : public GameFixture {
protected:
    PoolFixture()
    {
        PoolingExt::Reset();
        TestPoolElement::Woken = 0;
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            (level == eng::LogLevel::Error ? Errors : Warnings).emplace_back(line);
        });
        eng::Content::SetRoot(SIGHTRUN_POOL_TEST_CONTENT);
        Pooled = eng::AssetDatabase::LoadTemplate("templates/Pooled");
    }
    ~PoolFixture() override { PoolingExt::Reset(); }

    /// A generic and an auto pooler on one object named "Poolers".
    void AddPoolers()
    {
        PoolerObject = &GameScene->CreateObject("Poolers");
        Generic = &PoolerObject->AddComponent<GenericPooler>();
        Auto = &PoolerObject->AddComponent<AutoPooler>();
    }

    std::shared_ptr<eng::Template> Pooled;
    eng::SceneObject* PoolerObject = nullptr;
    GenericPooler* Generic = nullptr;
    AutoPooler* Auto = nullptr;
    std::vector<std::string> Warnings;
};

} // namespace sightrun::test
