/*
 * Registers three components by name through a static registration object, then implements each
 * one's single engine callback: two log a line with the owner's name, and the third deactivates
 * the owner during Awake.
 */
#include "utility/DebugComponents.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {
namespace {

const eng::AutoRegister DebugComponentsRegistration([] {
    eng::Register<DebugEnabled>("DebugEnabled");
    eng::Register<DebugDisabled>("DebugDisabled");
    eng::Register<DisableOnAwake>("DisableOnAwake");
});

} // namespace

void DebugEnabled::OnEnable()
{
    eng::Log::Info("Object {} enabled", Owner().Name());
}

void DebugDisabled::OnDisable()
{
    eng::Log::Info("Disabled object {}", Owner().Name());
}

void DisableOnAwake::Awake()
{
    Owner().SetActive(false);
}

} // namespace sightrun
