#pragma once
// The renderer's entry point into the interface: everything the live canvases draw this frame.

#include "engine/ui/UiDrawList.h"

namespace eng {

class World;

/// Clears `out` and fills it with every active canvas of `world`, back to front (by sort order,
/// then scene and hierarchy order), each element's graphics after its parent's, on a screen of
/// `screenWidth` x `screenHeight` pixels; group opacity is multiplied into the vertex tints. Below
/// a `UiModelViewport` the subtree's images come first, then its models' pass, then its texts (see
/// UiModelViewport.h). Also makes that size the one `Ui::ScreenSize()` reports.
void BuildUiDrawList(World& world, int screenWidth, int screenHeight, UiDrawList& out);

} // namespace eng
