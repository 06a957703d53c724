/*
 * Maps game events to named sound groups of the audio engine. Creating a manager publishes it as
 * `Instance` and loads the group asset, which the play operations rely on for their names.
 */
#include "gameplay/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister AudioManager::Registration([] { eng::Register<AudioManager>("AudioManager"); });

void AudioManager::ResetStatics()
{
    Instance.Reset();
}

void AudioManager::Awake()
{
    // A later manager replaces an earlier one here.
    Instance = this;
    // Loading the same asset again shares the loaded instance, so a second manager adds nothing.
    eng::Audio::LoadGroups(SoundGroupsPath);
}

void AudioManager::PlaySoundLevelFailed()
{
    // The group names in these operations must match those in the loaded asset exactly.
    eng::Audio::PlayGroup("Level_Failed");
}

void AudioManager::PlaySoundLevelComplete()
{
    eng::Audio::PlayGroup("Level_Complete");
}

void AudioManager::PlaySoundGo()
{
    eng::Audio::PlayGroup("Go");
}

void AudioManager::PlaySoundGodModeEnable()
{
    eng::Audio::PlayGroup("God_Mode");
}

void AudioManager::PlaySoundSuitcaseOpening()
{
    eng::Audio::PlayGroup("Suitcase_Opening");
}

void AudioManager::PlaySoundMusic()
{
    eng::Audio::PlayGroup("Music");
}

void AudioManager::PlaySoundObstacleDestroy()
{
    eng::Audio::PlayGroup("Obstacle_Destroy");
}

} // namespace sightrun
