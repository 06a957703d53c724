#pragma once
// The interface settings group: key-value entries only.

#include "settings/SettingsRemoteAdapter.h"

namespace sightrun {

class UISettings : public SettingsRemoteAdapter {};

} // namespace sightrun
