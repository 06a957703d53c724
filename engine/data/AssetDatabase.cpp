/*
 * Keeps one map from canonical path to the loaded asset or template, or to the error that stopped
 * it, so repeated requests share one result. The public loaders normalize the path and go through
 * LoadEntry, which inserts the entry before a reader fills it. A load nested inside that reader
 * comes back to LoadEntry and finds the outer entry marked as loading, while the list of paths in
 * progress lets LoadChain spell out the cycle. Only the call that did the reading may log the
 * failure.
 */
#include "engine/data/AssetDatabase.h"

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/AssetLoading.h"
#include "engine/data/detail/JsonFile.h"
#include "engine/data/detail/PlanReader.h"
#include "engine/data/detail/ValueReader.h"

#include <fmt/format.h>

#include <map>
#include <vector>

namespace eng {
namespace {

// The outcome for one path. Once a load has finished, a non-empty `error` means that `instance` is
// null.
struct Entry {
    std::shared_ptr<Asset> instance;
    std::string error;
    // Tells LoadLogged to add no line of its own; set when the plan reader refuses a template.
    bool reported = false;
    // True while the reader runs, so a lookup that finds it set was made during this very load.
    bool loading = false;
};

struct DatabaseState {
    std::map<std::string, Entry, std::less<>> entries;
    // Canonical paths being read, outermost first; LoadEntry pushes and pops them like a stack.
    std::vector<std::string> loading;
};

DatabaseState& DatabaseStateInstance()
{
    static DatabaseState state;
    return state;
}

// Fills `entry` from an asset file: {"type": ..., "fields": {...}}. A bad field keeps its default;
// a file without a usable type is refused.
void ReadAsset(const std::string& canonical, Entry& entry)
{
    const std::filesystem::path file = Content::FileOf(canonical);
    const std::string name = detail::DisplayName(file);
    detail::Json document;
    if (!detail::ReadJsonFile(file, document, entry.error)) {
        return;
    }
    // The order of the tests matters: "type" is looked up only once the document is known to be an
    // object that has the key.
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        entry.error = fmt::format("{}: /: expected {{\"type\": \"<asset type>\", \"fields\": {{...}}}}", name);
        return;
    }
    const auto& typeName = document["type"].get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr || type->Category != TypeCategory::Asset) {
        entry.error = fmt::format("{}: /type: {} \"{}\"", name,
                                  type == nullptr ? "unknown asset type" : "not an asset type", typeName);
        return;
    }
    // Register leaves the factory empty for a type that is abstract or has no default constructor.
    if (!type->CreateAsset) {
        entry.error = fmt::format("{}: /type: \"{}\" cannot be created (abstract)", name, typeName);
        return;
    }
    std::shared_ptr<Asset> asset = type->CreateAsset();
    asset->SetPath(canonical);
    // Visible while its fields load, so that a reference back to it is seen as a cycle.
    entry.instance = asset;
    detail::ReadContext context(name, /*inAsset=*/true);
    std::vector<detail::FieldPlan> fields;
    // Problems found from here on go to the context and not to `entry.error`, so the asset is kept
    // despite them.
    for (const auto& [key, value] : document.items()) {
        if (key == "fields") {
            detail::CheckFields(*type, value, "/fields", context, fields);
        } else if (key != "type") {
            context.Error(detail::JsonPath("", key), fmt::format("unknown key \"{}\"", key));
        }
    }
    // Values are written only after all keys have been gone through. Access casts the void* back
    // to `Asset*` before stepping down to the member's class, so it must get the `Asset` pointer
    // itself.
    for (const detail::FieldPlan& field : fields) {
        detail::WriteValue(*field.Field->Type, field.Value, field.Field->Access(asset.get()), nullptr);
    }
}

// Fills `entry` from a template file. The instance is published before the plan is read, as in
// ReadAsset, and is withdrawn again if the plan reader refuses the document.
void ReadTemplate(const std::string& canonical, Entry& entry)
{
    const std::filesystem::path file = Content::FileOf(canonical);
    detail::Json document;
    if (!detail::ReadJsonFile(file, document, entry.error)) {
        return;
    }
    auto created = std::make_shared<Template>();
    created->SetPath(canonical);
    entry.instance = created;
    detail::ReadContext context(detail::DisplayName(file), /*inAsset=*/false);
    if (!PlanReader(context).ReadTemplate(document, *created)) {
        entry.instance.reset();
        entry.error = fmt::format("{}: refused", detail::DisplayName(file));
        entry.reported = true;
    }
}

} // namespace

namespace detail {

// Returns the stored result for the path, or reads the file and stores one. A stored entry is
// returned whatever `asTemplate` says, so callers have to check the type of the instance. The last
// value of the result is true only for the call that did the reading.
LoadResult LoadEntry(const std::string& canonical, bool asTemplate)
{
    DatabaseState& state = DatabaseStateInstance();
    if (auto it = state.entries.find(canonical); it != state.entries.end()) {
        const Entry& entry = it->second;
        return {entry.instance, entry.error, entry.reported, entry.loading, false};
    }
    // Map nodes stay put while nested loads add entries.
    Entry& entry = state.entries[canonical];
    entry.loading = true;
    state.loading.push_back(canonical);
    if (asTemplate) {
        ReadTemplate(canonical, entry);
    } else {
        ReadAsset(canonical, entry);
    }
    state.loading.pop_back();
    entry.loading = false;
    // Keeps the rule that an entry with an error has no instance, whichever reader filled it.
    if (!entry.error.empty()) {
        entry.instance.reset();
    }
    return {entry.instance, entry.error, entry.reported, false, true};
}

// With A, B and C in progress and B asked for again, the result is "B -> C -> B": A is skipped
// because the cycle starts at B. A path that is not in progress comes back alone.
std::string LoadChain(const std::string& canonical)
{
    const std::vector<std::string>& loading = DatabaseStateInstance().loading;
    std::string chain;
    bool started = false;
    for (const std::string& path : loading) {
        started = started || path == canonical;
        if (started) {
            chain += path + " -> ";
        }
    }
    return chain + canonical;
}

} // namespace detail

namespace {

std::shared_ptr<Asset> LoadLogged(std::string_view path, bool asTemplate)
{
    const std::optional<std::string> canonical = Content::Normalize(path);
    if (!canonical) {
        Log::Error("\"{}\" is not a path inside the content folder", path);
        return nullptr;
    }
    const detail::LoadResult loaded = detail::LoadEntry(*canonical, asTemplate);
    // A remembered failure is not fresh, so asking for the path again returns null quietly.
    if (!loaded.Instance && loaded.Fresh && !loaded.Reported) {
        Log::Error("{}", loaded.Error);
    }
    return loaded.Instance;
}

} // namespace

std::shared_ptr<Asset> AssetDatabase::LoadAsset(std::string_view path)
{
    return LoadLogged(path, false);
}

std::shared_ptr<Template> AssetDatabase::LoadTemplate(std::string_view path)
{
    std::shared_ptr<Asset> loaded = LoadLogged(path, true);
    auto typed = std::dynamic_pointer_cast<Template>(loaded);
    // Happens when the path already holds an ordinary asset, loaded or added earlier; LoadEntry
    // returns that one without reading a template.
    if (loaded && !typed) {
        ReportWrongType(*loaded, typeid(Template));
    }
    return typed;
}

// A null `asset` is stored too: later loads of the path then give null without reading a file or
// logging.
void AssetDatabase::Add(std::string_view path, std::shared_ptr<Asset> asset)
{
    const std::optional<std::string> canonical = Content::Normalize(path);
    if (!canonical) {
        Log::Error("\"{}\" is not a path inside the content folder", path);
        return;
    }
    if (asset) {
        asset->SetPath(*canonical);
    }
    DatabaseStateInstance().entries[*canonical] = Entry{std::move(asset), {}, false, false};
}

std::size_t AssetDatabase::Count()
{
    return DatabaseStateInstance().entries.size();
}

// Must not be called while a load is running, because LoadEntry holds a reference into the map
// until its reader returns.
void AssetDatabase::Clear()
{
    DatabaseStateInstance().entries.clear();
}

void AssetDatabase::ReportWrongType(const Asset& asset, const std::type_info& wanted)
{
    // Templates cannot be registered, so the registry has no name for them and they are recognized
    // here instead.
    const bool isTemplate = dynamic_cast<const Template*>(&asset) != nullptr;
    Log::Error("{}: is {}, not {}", detail::DisplayName(Content::FileOf(asset.Path())),
               isTemplate ? std::string("a template") : TypeRegistry::NameOf(typeid(asset), "another asset type"),
               wanted == typeid(Template) ? std::string("a template") : TypeRegistry::NameOf(wanted, "the asked type"));
}

} // namespace eng
