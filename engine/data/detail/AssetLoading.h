#pragma once
// The asset database's entry points for the content reader. Internal to engine/data.

#include "engine/data/Asset.h"

#include <memory>
#include <string>

namespace eng::detail {

struct LoadResult {
    std::shared_ptr<Asset> Instance;
    /// Why it failed, naming the file ("content/assets/x.json: file not found").
    std::string Error;
    /// The failure was already logged inside the file itself; a referrer need not repeat it.
    bool Reported = false;
    /// The path is still being read (a reference back to it is a cycle).
    bool Loading = false;
    /// This call read the file (rather than finding it in the database).
    bool Fresh = false;
};

/// The entry of canonical path `canonical`, reading the file the first time (as a template or as
/// an asset). Logs nothing about the file itself failing; the caller reports `Error`.
LoadResult LoadEntry(const std::string& canonical, bool asTemplate);
/// The loads in progress from the one of `canonical` on, closed by it: "a -> b -> a".
std::string LoadChain(const std::string& canonical);

} // namespace eng::detail
