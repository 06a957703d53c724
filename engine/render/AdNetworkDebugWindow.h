#pragma once
// The simulated ad network's own debugging screen, as a window of the debug panel: whether the
// network has started, the consent it was passed, its ad units with their loads and failures,
// and the last things that happened, newest first. It shows while the network has the screen
// open (`ShowMediationDebugger`) and the panel is shown; its close box closes it again.
//
//     AddAdNetworkDebugWindow(panel, network);

#include <memory>

namespace eng {

class DebugPanel;
class SimulatedAdNetwork;

/// The window's title, which is also its id.
inline constexpr const char* AdNetworkDebugWindowTitle = "Ad network (simulated)";

/// Adds the window to `panel` for `network`, which it watches without keeping alive (nothing is
/// drawn once the network is gone).
void AddAdNetworkDebugWindow(DebugPanel& panel, const std::shared_ptr<SimulatedAdNetwork>& network);

} // namespace eng
