#pragma once
// The device backend, on SDL_mixer. Opening it never fails the program: without an audio device
// (a build machine, a muted container) it logs one line and hands back the silent backend.

#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <memory>

namespace eng {

/// Opens the default audio device; clip paths are read relative to `contentRoot`. Returns the
/// SDL_mixer backend ("sdl"), or a silent recording backend ("silent") when no device opens.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend(const std::filesystem::path& contentRoot);

} // namespace eng
