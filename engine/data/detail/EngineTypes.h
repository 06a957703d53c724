#pragma once
// The engine's own loadable types. Internal to engine/data.

namespace eng::detail {

/// Registers the engine's components and assets (called whenever the registry fills).
void RegisterEngineTypes();

} // namespace eng::detail
