/*
 * Keeps one GL texture per `UiTexture` address and uploads pixels only when they are new or
 * changed. `Get` stamps the entry with the current frame, and `EndFrame` advances that frame count
 * and frees entries whose stamp has grown too old. `White` makes the fallback texture on first
 * need and keeps it outside the map.
 */
#include "engine/render/TextureCache.h"
#include "engine/render/GlApi.h"

namespace eng {
namespace {

// Leaves `texture` bound to the active unit, replacing whatever was bound there.
void Upload(unsigned int texture, int width, int height, const std::uint8_t* pixels, bool created)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // These settings stay with the texture object, so they are set once. The minifying filter
    // matters most: GL's default wants mipmaps, and with none uploaded the texture would be
    // incomplete.
    if (created) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Rows from the top go in as rows from t = 0, so uv (0, 0) is the image's top left as the draw
    // list expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

} // namespace

TextureCache::~TextureCache()
{
    Clear();
}

unsigned int TextureCache::Get(const UiTexture* texture)
{
    // A 2 by 2 image needs 16 bytes; fewer would make the upload read past the end, while extra
    // bytes are ignored.
    if (texture == nullptr || texture->Width <= 0 || texture->Height <= 0 ||
        texture->Pixels.size() <
            static_cast<std::size_t>(texture->Width) * static_cast<std::size_t>(texture->Height) * 4) {
        return White();
    }
    auto [it, added] = _entries.try_emplace(texture);
    Entry& entry = it->second;
    entry.LastUsed = _frame;
    if (added) {
        glGenTextures(1, &entry.Texture);
    }
    // `added` is tested separately because a fresh entry's version of 0 could equal the texture's
    // own.
    if (added || entry.Version != texture->Version || entry.Width != texture->Width ||
        entry.Height != texture->Height) {
        Upload(entry.Texture, texture->Width, texture->Height, texture->Pixels.data(), added);
        entry.Version = texture->Version;
        entry.Width = texture->Width;
        entry.Height = texture->Height;
    }
    return entry.Texture;
}

void TextureCache::EndFrame()
{
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last used in frame 10 survives at 310 (a gap of 300) and is freed at 311.
        if (_frame - it->second.LastUsed > EvictAfterFrames) {
            glDeleteTextures(1, &it->second.Texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear()
{
    for (auto& [source, entry] : _entries) {
        glDeleteTextures(1, &entry.Texture);
    }
    _entries.clear();
    if (_white != 0) {
        glDeleteTextures(1, &_white);
        // Zero makes the next `White` call create it again, so the cache stays usable after
        // `Clear`.
        _white = 0;
    }
}

// Being outside `_entries`, this texture is never evicted by `EndFrame` nor counted by `Size`.
unsigned int TextureCache::White()
{
    if (_white == 0) {
        glGenTextures(1, &_white);
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        Upload(_white, 1, 1, pixel, true);
    }
    return _white;
}

} // namespace eng
