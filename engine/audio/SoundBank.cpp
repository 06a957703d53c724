/*
 * Describes to the type registry how banks and their variations are read, and stores and finds
 * groups by name.
 */
#include "engine/audio/SoundBank.h"

namespace eng {

const AutoRegister SoundBank::Registration([] {
    Register<SoundVariation>("SoundVariation")
        .Field("clip", &SoundVariation::Clip)
        .Field("volume", &SoundVariation::Volume);
    Register<SoundBank>("SoundBank").Field("groups", &SoundBank::_groups);
});

void SoundBank::SetGroup(std::string name, SoundGroup group)
{
    _groups[std::move(name)] = std::move(group);
}

const SoundGroup* SoundBank::FindGroup(std::string_view name) const
{
    // A plain lookup, since indexing would add an empty group for an unknown name.
    const auto it = _groups.find(name);
    return it == _groups.end() ? nullptr : &it->second;
}

} // namespace eng
