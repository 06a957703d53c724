/*
 * Paints an object's camera background or mesh material from the current level configuration. The
 * component references are looked up once at creation, and the colours are read afresh each time
 * `Hub::LevelLoaded` fires, so the game manager's configuration must already be current by then.
 */
#include "game/level/SetColorFromConfigToObject.h"

#include "core/Hub.h"
#include "engine/camera/Camera.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "game/GameManager.h"
#include "game/LevelConfig.h"

#include <memory>

namespace sightrun {

const eng::AutoRegister SetColorFromConfigToObject::Registration([] {
    eng::Register<SetColorFromConfigToObject>("SetColorFromConfigToObject")
        .Field("ground", &SetColorFromConfigToObject::Ground)
        .Field("isoline", &SetColorFromConfigToObject::Isoline);
});

void SetColorFromConfigToObject::Awake()
{
    _camera = GetComponent<eng::Camera>();
    _meshRenderer = GetComponent<eng::MeshRenderer>();
}

void SetColorFromConfigToObject::OnEnable()
{
    // The level number in the signal is ignored; the configuration comes from the game manager.
    Hub::LevelLoaded.SubscribeWhileEnabled(*this, [this](int) { ApplyColors(); });
}

void SetColorFromConfigToObject::ApplyColors()
{
    const GameManager* game = GameManager::Instance.Get();
    const std::shared_ptr<LevelConfig> config = game != nullptr ? game->CurrentLevelConfig() : nullptr;
    // Without a game manager or a configuration the object keeps its present colours.
    if (!config) {
        return;
    }
    // The two switches are independent, so one object may use both; a switch whose component is
    // absent does nothing.
    if (Ground) {
        if (eng::Camera* camera = _camera.Get()) {
            camera->ClearColor = config->GroundColor;
        }
    }
    if (Isoline) {
        if (eng::MeshRenderer* renderer = _meshRenderer.Get()) {
            // Its own instance: the ground material asset other levels share stays unpainted.
            if (const std::shared_ptr<eng::Material> material = renderer->InstanceMaterial()) {
                material->SetColor(config->IsolineColor);
            }
        }
    }
}

} // namespace sightrun
