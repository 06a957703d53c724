#pragma once
// Log lines with the object they are about. The object's name leads the line, so a line in a
// long log says where it came from.

#include "engine/core/Log.h"

#include <string_view>

namespace eng {
class Object;
}

namespace sightrun {

class C {
public:
    static void Log(std::string_view message, const eng::Object* context = nullptr);
    static void LogWarning(std::string_view message, const eng::Object* context = nullptr);
    static void LogError(std::string_view message, const eng::Object* context = nullptr);

private:
    static void Write(eng::LogLevel level, std::string_view message, const eng::Object* context);
};

} // namespace sightrun
