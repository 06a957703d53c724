#pragma once
// The gameplay parameter records of the game settings asset, read directly as fields. The
// defaults are what a fresh record holds; the values in force are authored in the asset.

namespace sightrun {

struct PlayerParameters {
    /// The runner's speed while the screen is held, road units per second; also the lower speed
    /// bound of the god-mode zoom.
    float MoveSpeed = 100.0f;
    /// The runner's speed after release.
    float StopSpeed = 0.0f;
    /// Seconds of a change between the two speeds.
    float ChangeSpeedDuration = 0.25f;
    /// The follow camera's base field of view, degrees.
    float FOV = 50.0f;
};

struct GodModeParameters {
    /// The runner's speed in god mode; also the upper speed bound of the zoom.
    float MoveSpeed = 150.0f;
    /// Seconds of god mode.
    float Duration = 3.0f;
    /// Road distance of uninterrupted running that starts god mode.
    float DistanceToBegin = 200.0f;
    /// Fraction of `DistanceToBegin` after which the god-mode meter shows.
    float CoefToShowIndicator = 0.2f;
    /// The follow camera's field of view at god-mode speed, degrees.
    float FOV = 65.0f;
};

struct FailEffectParameters {
    /// Seconds of the knock-out effect before the failure is reported.
    float Duration = 2.0f;
};

struct CompleteEffectParameters {
    /// The game's time scale from the finish line until the level is complete.
    float SlowMoTimeScale = 0.5f;
};

/// Camera bounds; nothing reads them yet.
struct CameraParameters {
    float MinFOV = 55.0f;
    float MaxFOV = 75.0f;
    float ChangeFOVDuration = 1.0f;
};

} // namespace sightrun
