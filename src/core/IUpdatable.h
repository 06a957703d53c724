#pragma once
// The three per-phase callbacks of the game's dispatcher. An object registers itself with
// `UpdateManager` while it is enabled; destroying an object takes it out of every phase.

#include <array>
#include <cstdint>

namespace sightrun {

class UpdateManager;
template <typename T>
struct DispatchSlots;

/// Called once per rendered frame with the frame's scaled delta time.
class IUpdatable {
public:
    virtual void OnSystemUpdate(float deltaTime) = 0;

protected:
    IUpdatable() = default;
    IUpdatable(const IUpdatable&) {}
    IUpdatable& operator=(const IUpdatable&) { return *this; }
    virtual ~IUpdatable();

private:
    friend struct DispatchSlots<IUpdatable>;
    std::array<std::int32_t, 3> _dispatchSlots{-1, -1, -1};
};

/// Called once per fixed physics step with the fixed time step.
class IFixedUpdatable {
public:
    virtual void OnSystemFixedUpdate(float deltaTime) = 0;

protected:
    IFixedUpdatable() = default;
    IFixedUpdatable(const IFixedUpdatable&) {}
    IFixedUpdatable& operator=(const IFixedUpdatable&) { return *this; }
    virtual ~IFixedUpdatable();

private:
    friend struct DispatchSlots<IFixedUpdatable>;
    std::array<std::int32_t, 3> _dispatchSlots{-1, -1, -1};
};

/// Called once per rendered frame after every frame update, with the frame's scaled delta time.
class ILateUpdatable {
public:
    virtual void OnSystemLateUpdate(float deltaTime) = 0;

protected:
    ILateUpdatable() = default;
    ILateUpdatable(const ILateUpdatable&) {}
    ILateUpdatable& operator=(const ILateUpdatable&) { return *this; }
    virtual ~ILateUpdatable();

private:
    friend struct DispatchSlots<ILateUpdatable>;
    std::array<std::int32_t, 3> _dispatchSlots{-1, -1, -1};
};

/// Slot accessors: each element keeps its position in the live set and in the two buffers of
/// its phase, so membership changes cost no lookup and no allocation.
template <typename T>
struct DispatchSlots {
    static std::int32_t& Live(T& element) { return element._dispatchSlots[0]; }
    static std::int32_t& Insert(T& element) { return element._dispatchSlots[1]; }
    static std::int32_t& Remove(T& element) { return element._dispatchSlots[2]; }
};

} // namespace sightrun
