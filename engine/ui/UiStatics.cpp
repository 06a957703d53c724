/*
 * Holds the screen size shared by the interface layer, and on reset restores its default along
 * with the glyph atlas and event system.
 */
#include "engine/ui/UiStatics.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/FontAtlas.h"

namespace eng {
namespace {

constexpr IVec2 DefaultScreen{540, 960};
IVec2 g_screenSize = DefaultScreen;

} // namespace

IVec2 Ui::ScreenSize()
{
    return g_screenSize;
}

void Ui::SetScreenSize(IVec2 size)
{
    g_screenSize = size;
}

void Ui::ResetStatics()
{
    g_screenSize = DefaultScreen;
    FontAtlas::Reset();
    EventSystem::ResetStatics();
}

} // namespace eng
