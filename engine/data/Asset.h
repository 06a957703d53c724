#pragma once
// A configuration record loaded from content. Assets are shared: every user of one path gets
// the same instance, so an asset is read, never copied.

#include "engine/core/Object.h"

#include <string>

namespace eng {

class Asset : public Object {
public:
    /// The content path it was loaded from ("assets/..."); empty for assets made in code.
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

private:
    std::string _path;
};

} // namespace eng
