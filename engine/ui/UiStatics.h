#pragma once
// The interface layer's static state in one place: the screen size the interface is laid out for,
// the sprite sheet, the fonts and their glyph atlas, and the current event system.

#include "engine/math/Math.h"

namespace eng {

class Ui {
public:
    Ui() = delete;

    /// The screen the interface is laid out for, in pixels: the size last drawn or read from the
    /// platform by the event system; 540 x 960 until either happens.
    static IVec2 ScreenSize();
    /// Sets the size used by rect queries without an explicit screen (the renderer's entry point and
    /// the event system set it each frame).
    static void SetScreenSize(IVec2 size);

    /// Back to the start-up state: default screen size, glyph atlas emptied (its texture stays at
    /// the same address), fonts closed, font search paths restored, no current event system. The
    /// sprite sheet is kept: it is drawn from code alone and never changes. Tests call it before
    /// and after each case.
    static void ResetStatics();
};

} // namespace eng
