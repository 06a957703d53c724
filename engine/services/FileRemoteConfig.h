#pragma once
// The remote configuration of this build: a flat JSON object read from a file on a background
// thread at start. The values reach the main thread in one step, at the first `Poll` after the
// read is over, so the game sees either none of them or all of them, never a part. A file that is
// missing or cannot be used is logged (on the main thread, at that same `Poll`) and counts as an
// empty configuration: every read answers its default. So is a file larger than `MaximumFileBytes`
// (a configuration is a few dozen keys; a huge file is a mistake, and reading it would cost its
// size in memory).
//
//     FileRemoteConfig remote(FileRemoteConfig::DefaultPath(dataDir));
//     remote.Start();
//     remote.Attach(world); // publishes at the end of the frame in which the read is over

#include "engine/core/Subscription.h"
#include "engine/services/RemoteValuesConfig.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class World;

class FileRemoteConfig final : public RemoteValuesConfig {
public:
    /// The file name looked for in the data directory.
    static constexpr const char* FileName = "remote-config.json";
    /// Files larger than this (1 MB) are not read.
    static constexpr std::uintmax_t MaximumFileBytes = 1024 * 1024;
    /// `dataDirectory` / "remote-config.json".
    static std::filesystem::path DefaultPath(const std::filesystem::path& dataDirectory);

    explicit FileRemoteConfig(std::filesystem::path path);
    /// Waits for a read still running (a short file read) and detaches from the frame loop.
    ~FileRemoteConfig() override;
    FileRemoteConfig(const FileRemoteConfig&) = delete;
    FileRemoteConfig& operator=(const FileRemoteConfig&) = delete;

    /// Starts the background read; later calls do nothing.
    void Start();
    /// Calls `Poll` at the end of every frame of `world` until this object or the world is gone.
    void Attach(World& world);
    /// Main thread: when the read is over and not yet published, makes all its values visible at
    /// once, logs what happened, and returns true. Otherwise changes nothing and returns false.
    bool Poll();
    /// Blocks until the background read is over (it does not publish; `Poll` does). Returns at
    /// once when the read was never started.
    void WaitUntilFetched();
    /// Whether the values of the read are visible to reads.
    bool IsPublished() const { return _published; }
    /// The file read.
    const std::filesystem::path& Path() const { return _path; }

private:
    /// What the background read hands over: the values and the lines to log about them.
    struct Fetched {
        RemoteValues values;
        bool fileMissing = false;
        std::string failure;
        std::vector<std::string> problems;
    };

    static Fetched Read(const std::filesystem::path& path);
    void Report(const Fetched& fetched, std::size_t valueCount) const;

    std::filesystem::path _path;
    std::thread _reader;
    std::mutex _handOverLock;
    std::unique_ptr<Fetched> _handOver; // written by the reader, taken by Poll, under the lock
    std::atomic<bool> _fetched{false};  // lets Poll skip the lock on every frame before the read ends
    bool _started = false;
    bool _published = false;
    Subscription _frameHook; ///< the attached world's end of frame; ends with this object (no component)
};

} // namespace eng
