// The committed sounds and the game's sound-group asset: every WAV is a small 16-bit mono PCM file
// and every clip a group names exists.

#include "tests/engine/audio/AudioTestSupport.h"

#include "engine/data/AssetDatabase.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace eng::test {
namespace {

// Filled by ReadWavHeader from the fmt and data chunks. DataBytes is the size the data chunk
// declares, without its 8-byte header.
struct WavInfo {
    std::uint16_t Format = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint32_t DataBytes = 0;
};

// Works down from the highest byte, so the bytes 22 56 (hex) read with width 2 give 0x5622, which
// is 22050. Nothing checks the range here: the caller must know that `at + width` lies within
// `bytes`, and a width above 4 would not fit the result.
std::uint32_t ReadLe(const std::vector<unsigned char>& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

/// Walks the RIFF chunks of a WAV file; null when the layout is broken or a chunk overruns the file.
std::optional<WavInfo> ReadWavHeader(const std::vector<unsigned char>& bytes)
{
    // The length test comes first so that the reads after it stay inside the buffer. The RIFF size
    // leaves out its own 8-byte header, so a 1044-byte file must say 1036; bytes appended after
    // the end fail here too.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 || ReadLe(bytes, 4, 4) != bytes.size() - 8) {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // This has to come before the fields are read: together with `size >= 16` it keeps the
        // last read, two bytes at `body + 14`, inside the file.
        if (body + size > bytes.size()) {
            return std::nullopt;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            info.Format = static_cast<std::uint16_t>(ReadLe(bytes, body, 2));
            info.Channels = static_cast<std::uint16_t>(ReadLe(bytes, body + 2, 2));
            info.SampleRate = ReadLe(bytes, body + 4, 4);
            info.BitsPerSample = static_cast<std::uint16_t>(ReadLe(bytes, body + 14, 2));
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            info.DataBytes = size;
            haveData = true;
        }
        // Chunks start at even offsets and the pad byte is not counted in the size, so a 5-byte
        // chunk advances 6. Without the pad the next chunk name would be read one byte early.
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return info;
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file)
{
    // A file that cannot be opened yields an empty vector, which ReadWavHeader then rejects as too
    // short.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundContentTest : public AudioFixture {};

TEST_F(SoundContentTest, EverySoundIsSmallMonoSixteenBitPcm)
{
    const std::filesystem::path sounds = ContentRoot() / "sounds";
    std::uintmax_t total = 0;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        EXPECT_EQ(entry.path().extension(), ".wav") << entry.path();
        const auto info = ReadWavHeader(ReadBytes(entry.path()));
        ASSERT_TRUE(info.has_value()) << entry.path();
        EXPECT_EQ(info->Format, 1) << entry.path(); // PCM
        EXPECT_EQ(info->Channels, 1) << entry.path();
        EXPECT_EQ(info->BitsPerSample, 16) << entry.path();
        EXPECT_EQ(info->SampleRate, 22050u) << entry.path();
        EXPECT_GT(info->DataBytes, 0u) << entry.path();
        // A mono 16-bit sample takes two bytes, so an odd size would mean a sample cut in half.
        EXPECT_EQ(info->DataBytes % 2, 0u) << entry.path();
        total += entry.file_size();
        ++files;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(files, 0);
    EXPECT_LT(total, 1024u * 1024u);
}

TEST_F(SoundContentTest, GameGroupsLoadThroughTheAssetDatabaseWithExistingClips)
{
    Content::SetRoot(ContentRoot());
    const auto bank = AssetDatabase::Load<SoundBank>("assets/sounds/GameSounds");
    ASSERT_NE(bank, nullptr) << (Problems.empty() ? "" : Problems.front());

    for (const char* name :
         {"Level_Failed", "Level_Complete", "Go", "God_Mode", "Suitcase_Opening", "Music", "Obstacle_Destroy"}) {
        const SoundGroup* group = bank->FindGroup(name);
        ASSERT_NE(group, nullptr) << name;
        ASSERT_FALSE(group->empty()) << name;
        for (const SoundVariation& variation : *group) {
            EXPECT_TRUE(std::filesystem::is_regular_file(ContentRoot() / variation.Clip)) << variation.Clip;
            EXPECT_GT(variation.Volume, 0.0f) << variation.Clip;
        }
    }

    // Loading through the audio face shares the database's instance and makes the groups playable.
    ASSERT_TRUE(Audio::LoadGroups("assets/sounds/GameSounds"));
    EXPECT_EQ(Audio::FindGroup("Go"), bank->FindGroup("Go"));
    ASSERT_TRUE(Audio::PlayGroup("Go"));
    EXPECT_EQ(Recorder().Played().back().Clip, "sounds/Go.wav");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

TEST_F(SoundContentTest, MissingBankLoadsNothing)
{
    Content::SetRoot(ContentRoot());
    EXPECT_FALSE(Audio::LoadGroups("assets/sounds/NoSuchBank"));
    EXPECT_EQ(Audio::FindGroup("Go"), nullptr);
}

} // namespace
} // namespace eng::test
