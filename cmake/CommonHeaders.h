// Headers nearly every source file includes, compiled once per target (see the CMake files).
// Only stable third-party and standard headers belong here: a project header would rebuild
// everything whenever it changes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
