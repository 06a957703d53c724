#pragma once
// Small operations on scene objects, components and assets shared by the game's libraries: the
// name prefix of their log lines, liveness checks, and a few helpers on layers, colours,
// rotations and names.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace eng {
class Asset;
}

namespace sightrun {

class SceneExt {
public:
    SceneExt() = delete;

    /// The class name of `type` without its namespaces ("GameSettings").
    static std::string ClassName(const std::type_info& type);
    /// "<class>:: ", the prefix of the log lines of a type with no object or asset to name (a
    /// static helper, a record): its class name without namespaces or template arguments. The
    /// two prefixes below begin with it.
    static std::string TypeLogName(const std::type_info& type);
    template <typename T>
    static std::string TypeLogName()
    {
        return TypeLogName(typeid(T));
    }
    /// "<class>:: (<object name>) ", the prefix of a component's log lines.
    static std::string ComponentName(const eng::Component& component);
    /// "<class>:: (<asset name>) ", the prefix of an asset's log lines; the asset's name is its
    /// file name without extension (empty for an asset made in code).
    static std::string AssetLogName(const eng::Asset& asset);
    /// Logs the error "<prefix>Component not assigned in the inspector".
    static void ComponentNotAssigned(const eng::Component& component);

    /// True when the component still exists, is not being destroyed, and is active and enabled.
    static bool IsActive(const eng::Component* component);
    /// True when the object still exists and is active in the hierarchy.
    static bool IsActive(const eng::SceneObject* object);
    /// `IsActive` of what the reference names (false once it is gone).
    template <typename T>
    static bool IsActive(const eng::Ref<T>& reference)
    {
        return IsActive(reference.Get());
    }

    /// Limits the rotation about X to [minX, maxX] degrees. The result has w = 1 and is not
    /// renormalised, so callers use it where scale does not matter or normalise it themselves.
    static eng::Quat ClampXAxis(eng::Quat rotation, float minX, float maxX);
    /// Whether `layer`'s bit is set in `mask`; layers outside 0..31 are never contained.
    static bool Contains(std::uint32_t mask, int layer);
    /// The opaque colour of the first six hexadecimal digits of `hex` (an optional leading '#'
    /// is skipped), two each for red, green and blue; none when there are not six digits.
    static std::optional<eng::Color> HexToColor(std::string_view hex);
    /// The layer of a one-bit mask: the index of its highest set bit; -1 for an empty mask.
    static int MaskToLayer(std::uint32_t mask);

    /// The first T on the component's object or one of its parents; objects that are not active
    /// in the hierarchy are searched only when `includeInactive` is set.
    template <typename T>
    static T* GetComponentInParent(const eng::Component& component, bool includeInactive = false)
    {
        for (const eng::SceneObject* object = &component.Owner(); object != nullptr; object = object->Parent()) {
            if (includeInactive || object->ActiveInHierarchy()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    /// Adds a new T to `object`.
    template <typename T>
    static T& AddComponent(eng::SceneObject& object)
    {
        return object.AddComponent<T>();
    }
    /// The object's T, added when it has none.
    template <typename T>
    static T& GetAddComponent(eng::SceneObject& object)
    {
        if (T* existing = object.GetComponent<T>()) {
            return *existing;
        }
        return object.AddComponent<T>();
    }

    /// Stops the routine when one is running and leaves the handle empty.
    static void Stop(eng::RoutineHandle& routine);
    /// Moves each channel of `from` towards `to` by at most `speed`.
    static eng::Color MoveTowards(const eng::Color& from, const eng::Color& to, float speed);

    /// "<name>_<random GUID>", e.g. "Coin_3f2b8c1e-9a4d-4e7f-b21c-0d5e6a7f8b90".
    static std::string GenerateUniqueId(const eng::SceneObject& object);
    /// "<name>_<number>": a number of the object's identity plus a random int in [0, 2^31 - 1).
    static std::string GenerateUniqueIdByName(const eng::SceneObject& object);

    /// One of `values`, chosen uniformly with the engine's global generator. C++ cannot list an
    /// enum's values, so the caller names them.
    template <typename E, std::size_t N>
    static E RandomEnumValue(const std::array<E, N>& values)
    {
        static_assert(N > 0, "RandomEnumValue needs at least one value");
        return values[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(N)))];
    }
};

} // namespace sightrun
