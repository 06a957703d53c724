#include "engine/services/FileRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <system_error>

namespace eng {

std::filesystem::path FileRemoteConfig::DefaultPath(const std::filesystem::path& dataDirectory)
{
    return dataDirectory / FileName;
}

FileRemoteConfig::FileRemoteConfig(std::filesystem::path path) : _path(std::move(path)) {}

FileRemoteConfig::~FileRemoteConfig()
{
    WaitUntilFetched();
}

void FileRemoteConfig::Start()
{
    if (_started) {
        return;
    }
    _started = true;
    const auto read = [this] {
        auto fetched = std::make_unique<Fetched>(Read(_path));
        {
            const std::lock_guard<std::mutex> guard(_handOverLock);
            _handOver = std::move(fetched);
        }
        _fetched.store(true, std::memory_order_release);
    };
#ifdef __EMSCRIPTEN__
    // The browser build has no threads; the file is in the page's memory and read at once. The
    // values are still published at the first `Poll`, as they are after a background read.
    read();
#else
    _reader = std::thread(read);
#endif
}

void FileRemoteConfig::Attach(World& world)
{
    _frameHook = world.Phase(FramePhase::EndOfFrame).Subscribe([this] { Poll(); });
}

bool FileRemoteConfig::Poll()
{
    if (_published || !_fetched.load(std::memory_order_acquire)) {
        return false;
    }
    std::unique_ptr<Fetched> fetched;
    {
        const std::lock_guard<std::mutex> guard(_handOverLock);
        fetched = std::move(_handOver);
    }
    if (!fetched) {
        return false;
    }
    _values = std::move(fetched->values);
    _published = true;
    Report(*fetched, _values.Count());
    return true;
}

void FileRemoteConfig::WaitUntilFetched()
{
    if (_reader.joinable()) {
        _reader.join();
    }
}

FileRemoteConfig::Fetched FileRemoteConfig::Read(const std::filesystem::path& path)
{
    // Runs on the reader thread: it must not log (the logger belongs to the main thread), so
    // everything worth saying travels with the result. The checks below report through error
    // codes; the catch is for what still throws (running out of memory, a stream's own failure),
    // which leaving the thread would end the program, and is reported like any other failure.
    Fetched fetched;
    try {
        std::error_code error;
        const auto status = std::filesystem::status(path, error);
        if (status.type() == std::filesystem::file_type::not_found) {
            fetched.fileMissing = true;
            return fetched;
        }
        if (error) {
            fetched.failure = error.message();
            return fetched;
        }
        if (status.type() != std::filesystem::file_type::regular) {
            fetched.failure = "not a regular file";
            return fetched;
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            fetched.failure = "cannot open the file";
            return fetched;
        }
        // At most one byte past the limit is read, so a file that grows after `status` is caught too.
        std::string text(MaximumFileBytes + 1, '\0');
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        if (file.bad()) {
            fetched.failure = "cannot read the file";
            return fetched;
        }
        if (static_cast<std::uintmax_t>(file.gcount()) > MaximumFileBytes) {
            fetched.failure = fmt::format("larger than the limit of {} bytes (1 MB); not read", MaximumFileBytes);
            return fetched;
        }
        text.resize(static_cast<std::size_t>(file.gcount()));
        fetched.values = RemoteValues::Parse(text, fetched.problems);
    } catch (const std::exception& exception) {
        fetched.values.Clear();
        fetched.failure = exception.what();
    }
    return fetched;
}

void FileRemoteConfig::Report(const Fetched& fetched, std::size_t valueCount) const
{
    const std::string path = _path.string();
    if (fetched.fileMissing) {
        Log::Info("Remote configuration: no file at '{}'; local settings apply", path);
        return;
    }
    if (!fetched.failure.empty()) {
        Log::Warning("Remote configuration: cannot read '{}' ({}); local settings apply", path, fetched.failure);
        return;
    }
    for (const std::string& problem : fetched.problems) {
        Log::Warning("Remote configuration '{}': {}", path, problem);
    }
    Log::Info("Remote configuration: {} value(s) from '{}'", valueCount, path);
}

} // namespace eng
