#pragma once
// The one reset of the static faces of the lobby's widgets.

namespace sightrun {

class LobbyStatics {
public:
    LobbyStatics() = delete;

    /// Clears `ScoreInThisLvL::Instance` and the panel and group of `BClosedOpenStore` (tests
    /// call it before each case).
    static void Reset();
};

} // namespace sightrun
