/*
 * Clears the lobby widgets' statics in one call, through each class's own ResetStatics.
 */
#include "ui/lobby/LobbyStatics.h"

#include "ui/lobby/BClosedOpenStore.h"
#include "ui/lobby/ScoreInThisLvL.h"

namespace sightrun {

void LobbyStatics::Reset()
{
    ScoreInThisLvL::ResetStatics();
    BClosedOpenStore::ResetStatics();
}

} // namespace sightrun
