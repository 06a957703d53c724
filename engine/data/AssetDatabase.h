#pragma once
// Loads configuration assets (`assets/**.json`) and templates (`templates/**.json`) once per
// path and shares the instance: every request and every content field naming a path gets the
// same `std::shared_ptr`. Entries stay loaded until `Clear` (part of `Content::Reset`), so a
// shared asset changed at run time (a material painted in a character's colour) keeps its
// values for everyone.
//
// An asset file is `{"type": "<registered asset type>", "fields": {...}}`; a template file is
// one object tree. A file that cannot be used gives one error line and a null result; the failure
// is remembered, so asking again neither re-reads the file nor logs again.

#include "engine/data/Asset.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace eng {

class Template;

class AssetDatabase {
public:
    /// The asset at content path `path` ("assets/Main"), or null (logged) when it cannot be
    /// loaded or is not a T.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path)
    {
        std::shared_ptr<Asset> asset = LoadAsset(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) {
            ReportWrongType(*asset, typeid(T));
        }
        return typed;
    }
    static std::shared_ptr<Asset> LoadAsset(std::string_view path);
    /// The template at content path `path` ("templates/Obstacles/Spinner"), or null (logged).
    static std::shared_ptr<Template> LoadTemplate(std::string_view path);

    /// Makes `asset` the shared instance of `path`, as if it had been loaded from there (assets
    /// made in code, test data). Replaces an earlier entry.
    static void Add(std::string_view path, std::shared_ptr<Asset> asset);

    /// Number of paths loaded or tried.
    static std::size_t Count();
    /// Forgets every entry; instances still held elsewhere stay valid.
    static void Clear();

private:
    static void ReportWrongType(const Asset& asset, const std::type_info& wanted);
};

} // namespace eng
