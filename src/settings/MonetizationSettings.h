#pragma once
// The monetization settings group: ads, rewards, prices, rating prompts and the legal links.

#include "settings/SettingsRemoteAdapter.h"

namespace sightrun {

class MonetizationSettings : public SettingsRemoteAdapter {};

} // namespace sightrun
