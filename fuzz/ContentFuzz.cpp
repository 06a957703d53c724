// Feeds arbitrary JSON texts to the content loader the ways the game meets content: as a scene
// built into a fresh world, as a template copied into that world, and as a configuration asset.
// The loader only reads files, so each input is written to one file of a content root made for
// this process; the same file is also reachable as a template and as an asset. The root also
// holds copies of the game's content and of the loader tests' content, so that inputs can name
// real templates and assets. The statics of the engine and the game are reset before each input.
//
// Besides the engine's and the game's own types, the loader tests' types are linked in
// (tests/engine/data/ContentTestTypes.h: a component with a field of every kind, a record, an
// enum, an asset, a base with fields, a component copying a template when it wakes). Their hooks
// journal as they do in the tests, and after the loads every reference the probes were given is
// read, so a reference left pointing at the wrong or a freed object shows up as a sanitizer report.
//
// Inputs may be up to 64 KiB long unless -max_len says otherwise: libFuzzer's own guess (4 KiB for
// this corpus) holds too few levels of nesting to go far past the reader's depth limit.

#include "engine/audio/Audio.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/physics/Physics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenManager.h"
#include "game/Startup.h"
#include "tests/engine/data/ContentTestTypes.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sightrun::fuzz {
namespace {

namespace fs = std::filesystem;

/// Sums what it reads so the reads cannot be left out.
volatile std::size_t Touched = 0;

void Touch(const eng::test::TestConfig* config)
{
    for (int depth = 0; config != nullptr && depth < 8; ++depth) {
        Touched = Touched + config->Id.size() + static_cast<std::size_t>(config->Level) + config->Tuning.Points.size();
        if (config->Prefab) {
            Touched = Touched + config->Prefab->RootName().size();
        }
        config = config->Next.empty() ? nullptr : config->Next.front().get();
    }
}

void Touch(const eng::Ref<eng::Transform>& transform)
{
    if (transform) {
        Touched = Touched + transform->Owner().Name().size();
    }
}

/// Reads every reference a probe was given, so one left pointing at the wrong or a freed object
/// shows up as a sanitizer report.
void Touch(const eng::test::Probe& probe)
{
    if (probe.Target) {
        Touched = Touched + probe.Target->Name().size() + probe.Target->ChildCount();
    }
    Touch(probe.Anchor);
    for (const eng::Ref<eng::Transform>& point : probe.Points) {
        Touch(point);
    }
    if (probe.Peer) {
        Touched = Touched + probe.Peer->Tag.size() + probe.Peer->Label.size();
    }
    Touch(probe.Config.get());
    for (const auto& [name, config] : probe.Configs) {
        Touched = Touched + name.size();
        Touch(config.get());
    }
    if (probe.Spawn) {
        Touched = Touched + probe.Spawn->RootName().size();
    }
}

/// Every probe of the scene, switched off or not.
void TouchProbes(const eng::Scene& scene)
{
    std::vector<eng::test::Probe*> probes;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        scene.Root(i).GetComponentsInChildren(probes, true);
    }
    for (const eng::test::Probe* probe : probes) {
        Touch(*probe);
    }
}

/// The content root of this process and the one file every input is written to.
struct FuzzRoot {
    fs::path Dir;
    fs::path Input;
};

FuzzRoot& Root()
{
    static FuzzRoot root;
    return root;
}

void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_content: %s\n", what.c_str());
    std::exit(2);
}

/// Copies the .json files under `from` into `to`, keeping their folders.
void CopyContent(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") {
            continue;
        }
        const fs::path target = to / fs::relative(it->path(), from);
        fs::create_directories(target.parent_path());
        fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
    }
    if (ec) {
        Fail("cannot read " + from.string() + ": " + ec.message());
    }
}

void RemoveRoot()
{
    std::error_code ec;
    fs::remove_all(Root().Dir, ec);
}

constexpr std::string_view RootPrefix = "sightrun-fuzz-content-";

/// Roots left behind by runs that stopped on a finding (they end without running exit handlers).
void RemoveStaleRoots(const fs::path& base)
{
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(RootPrefix) && !fs::exists(fs::path("/proc") / name.substr(RootPrefix.size()))) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

void MakeRoot()
{
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    RemoveStaleRoots(base);
    FuzzRoot& root = Root();
    root.Dir = base / (std::string(RootPrefix) + std::to_string(::getpid()));
    fs::remove_all(root.Dir, ec);
    CopyContent(SIGHTRUN_FUZZ_GAME_CONTENT, root.Dir);
    CopyContent(SIGHTRUN_FUZZ_TEST_CONTENT, root.Dir);
    fs::create_directories(root.Dir / "scenes");
    fs::create_directories(root.Dir / "templates");
    fs::create_directories(root.Dir / "assets");
    root.Input = root.Dir / "scenes" / "Fuzz.json";
    std::ofstream(root.Input).flush();
    fs::create_symlink("../scenes/Fuzz.json", root.Dir / "templates" / "Fuzz.json");
    fs::create_symlink("../scenes/Fuzz.json", root.Dir / "assets" / "Fuzz.json");
    std::atexit(RemoveRoot);
}

void WriteInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(Root().Input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        Fail("cannot write " + Root().Input.string());
    }
}

/// Every static face of the engine and the game back to a fresh program, content from our root.
/// The type registry is rebuilt once at start only: it holds what code registered, which no input
/// can change, and rebuilding it for every input took more than half of each run. What content
/// loading caches (the asset database) is emptied for every input.
void ResetStatics()
{
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Log::Reset();
    eng::Log::SetConsoleEnabled(false);
    eng::AssetDatabase::Clear();
    eng::Layers::Reset();
    eng::Audio::Reset();
    eng::Physics::Reset();
    eng::VirtualCamera::ResetStatics();
    eng::TweenManager::Reset();
    Startup::ResetStatics();
    eng::Content::SetRoot(Root().Dir);
}

/// The input length used when the command line names none. libFuzzer reads its flags after
/// `LLVMFuzzerInitialize` returns, so adding one to the arguments here sets it.
constexpr const char* DefaultMaxLen = "-max_len=65536";

void AddDefaultMaxLen(int& argc, char**& argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("-max_len=")) {
            return;
        }
    }
    static std::vector<char*> arguments;
    arguments.assign(argv, argv + argc);
    arguments.push_back(const_cast<char*>(DefaultMaxLen));
    arguments.push_back(nullptr);
    argc += 1;
    argv = arguments.data();
}

} // namespace
} // namespace sightrun::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    sightrun::fuzz::AddDefaultMaxLen(*argc, *argv);
    sightrun::fuzz::MakeRoot();
    eng::Content::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sightrun::fuzz;
    WriteInput(data, size);
    ResetStatics();
    {
        eng::HeadlessPlatform platform;
        eng::World world(&platform);
        eng::Scene& scene = world.CreateScene("Game");
        sightrun::Startup::Run(world);

        std::vector<std::string> journal;
        eng::test::Probe::Journal = &journal;
        eng::SceneLoader::Build(scene, "Fuzz");
        world.Instantiate(eng::AssetDatabase::LoadTemplate("templates/Fuzz"));
        eng::AssetDatabase::LoadAsset("assets/Fuzz");
        TouchProbes(scene);
        eng::test::Probe::Journal = nullptr;
    }
    return 0;
}
