#pragma once
// What the window tests share to play the game by script and read what it did: the script steps
// they all use and the trace of hub signals a run writes with `--trace`.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sightrun::test {

/// The window options of a run whose pixels no test reads: a small portrait window without
/// multisampling, which the software renderer of a test machine draws several times faster.
inline const std::string UnreadWindow = " --samples 1 --window-size 270x480 ";

/// A script step: tap the element at `target` once it can be tapped, within `waitSeconds`, the
/// wait starting `afterSeconds` after the step before.
nlohmann::json TapWhenShown(const std::string& target, float waitSeconds, float afterSeconds = 0.0f);
/// A script step handing the run to the bot (`on`) or taking it back.
nlohmann::json AutoplayStep(bool on);
/// The signals of the trace file at `path`, one object per line, in the order they were fired;
/// the file is removed after reading.
std::vector<nlohmann::json> TakeTrace(const std::filesystem::path& path);
/// Where `signal` (with `payload`, when given) is fired at or after `from`, or -1.
int FindSignal(const std::vector<nlohmann::json>& signals, int from, const std::string& signal,
               const std::optional<nlohmann::json>& payload = std::nullopt);

} // namespace sightrun::test
