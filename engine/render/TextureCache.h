#pragma once
// Interface textures on the GPU, found by the `UiTexture` they come from. A texture is uploaded
// when first drawn and again only when its `Version` or size changes; one not drawn for
// `EvictAfterFrames` frames is freed, since the interface owns its textures and may drop them
// without telling the renderer. Needs a current OpenGL context; frees its textures when destroyed.

#include "engine/ui/UiDrawList.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace eng {

class TextureCache {
public:
    static constexpr std::uint64_t EvictAfterFrames = 300;

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture for `texture` (uploaded first when new or changed); the plain white texture
    /// for null or an image without pixels.
    unsigned int Get(const UiTexture* texture);
    /// Counts a frame and frees the textures unused for too long; once per frame.
    void EndFrame();
    /// Frees every texture.
    void Clear();
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        unsigned int Texture = 0;
        std::uint32_t Version = 0;
        int Width = 0;
        int Height = 0;
        std::uint64_t LastUsed = 0;
    };

    unsigned int White();

    std::unordered_map<const UiTexture*, Entry> _entries;
    unsigned int _white = 0;
    std::uint64_t _frame = 0;
};

} // namespace eng
