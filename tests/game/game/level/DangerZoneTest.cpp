// The danger zones of the shipped levels, checked against the obstacles as they really move:
// every obstacle is played through a whole cycle and the ground its colliders pass over is
// gathered, frame by frame, from the placed scene. The zone's patch must cover all of that ground
// that lies on the road, reach no further than a small margin beyond it, and lie just above the
// drawn road.

#include "tests/game/game/RunFixture.h"

#include "engine/fx/MeshFilter.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace sightrun::test {
namespace {

// Side of the cells the swept ground is gathered in.
constexpr float Cell = 0.25f;
// How far beyond the swept ground a patch may reach (its padding, the cells, the road's bend).
constexpr float Margin = 1.0f;
// Longest cycle of any shipped obstacle (the easy spinner's five-second turn), with room.
constexpr float CycleSeconds = 5.4f;

/// The ground within 20 units of an obstacle, in cells, marked where a collider passed over.
class SweptGround {
public:
    explicit SweptGround(const eng::Vec3& centre)
        : _origin(centre.x - Reach, centre.z - Reach), _hit(static_cast<std::size_t>(Side * Side))
    {}

    void Mark(const eng::Vec3& world)
    {
        const int x = static_cast<int>(std::floor((world.x - _origin.x) / Cell));
        const int z = static_cast<int>(std::floor((world.z - _origin.y) / Cell));
        if (x >= 0 && x < Side && z >= 0 && z < Side) {
            _hit[static_cast<std::size_t>(z * Side + x)] = 1;
        } else {
            _outside = true;
        }
    }
    /// The middle of every marked cell.
    std::vector<eng::Vec2> Centres() const
    {
        std::vector<eng::Vec2> centres;
        for (int z = 0; z < Side; ++z) {
            for (int x = 0; x < Side; ++x) {
                if (_hit[static_cast<std::size_t>(z * Side + x)] != 0) {
                    centres.push_back(_origin +
                                      (eng::Vec2(static_cast<float>(x), static_cast<float>(z)) + 0.5f) * Cell);
                }
            }
        }
        return centres;
    }
    /// Some collider went further than the grid reaches.
    bool Outside() const { return _outside; }

private:
    static constexpr float Reach = 20.0f;
    static constexpr int Side = static_cast<int>(2.0f * Reach / Cell);
    eng::Vec2 _origin;
    std::vector<char> _hit;
    bool _outside = false;
};

/// Marks the ground under points spread over the faces of every active box collider of
/// `obstacle` (the ground under a box is the ground under its faces).
void GatherSweptGround(const ObstacleGeneric& obstacle, SweptGround& ground)
{
    std::vector<eng::BoxCollider*> colliders;
    obstacle.Owner().GetComponentsInChildren(colliders, false);
    for (const eng::BoxCollider* collider : colliders) {
        const eng::Mat4 toWorld = collider->GetTransform().LocalToWorldMatrix();
        const eng::Vec3 size = glm::abs(collider->Size());
        const auto steps = [](float length) { return std::max(2, static_cast<int>(std::ceil(length / 0.3f)) + 1); };
        // Spread by the box's size in the world: a unit collider on a scaled part is large.
        const int nx = steps(size.x * glm::length(eng::Vec3(toWorld[0])));
        const int ny = steps(size.y * glm::length(eng::Vec3(toWorld[1])));
        const int nz = steps(size.z * glm::length(eng::Vec3(toWorld[2])));
        // The placement is affine: a corner and one step along each edge place every point.
        const eng::Vec3 corner(toWorld * eng::Vec4(collider->Center() - 0.5f * size, 1.0f));
        const eng::Vec3 stepX = eng::Vec3(toWorld[0]) * (size.x / static_cast<float>(nx - 1));
        const eng::Vec3 stepY = eng::Vec3(toWorld[1]) * (size.y / static_cast<float>(ny - 1));
        const eng::Vec3 stepZ = eng::Vec3(toWorld[2]) * (size.z / static_cast<float>(nz - 1));
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                const bool onFace = i == 0 || i == nx - 1 || j == 0 || j == ny - 1;
                const eng::Vec3 row = corner + static_cast<float>(i) * stepX + static_cast<float>(j) * stepY;
                for (int k = 0; k < nz; k += onFace ? 1 : nz - 1) {
                    ground.Mark(row + static_cast<float>(k) * stepZ);
                }
            }
        }
    }
}

bool InTriangle(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c)
{
    const auto cross = [](const eng::Vec2& u, const eng::Vec2& v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a);
    const float d2 = cross(c - b, p - b);
    const float d3 = cross(a - c, p - c);
    constexpr float Edge = 1e-4f;
    const bool negative = d1 < -Edge || d2 < -Edge || d3 < -Edge;
    const bool positive = d1 > Edge || d2 > Edge || d3 > Edge;
    return !(negative && positive);
}

/// How far `point` lies across the road from its middle, measured at the nearest of `samples`
/// (road points with their right axes).
float Across(const std::vector<std::pair<eng::Vec3, eng::Vec3>>& samples, const eng::Vec2& point)
{
    float best = std::numeric_limits<float>::max();
    float across = 0.0f;
    for (const auto& [position, right] : samples) {
        const eng::Vec2 offset = point - eng::Vec2(position.x, position.z);
        if (const float away = glm::dot(offset, offset); away < best) {
            best = away;
            across = glm::dot(offset, eng::Vec2(right.x, right.z));
        }
    }
    return across;
}

/// The tiles of the drawn road ("RoadSurface"), placed once: they stay put while obstacles move.
class RoadTiles {
public:
    explicit RoadTiles(const eng::SceneObject& surface)
    {
        for (std::size_t i = 0; i < surface.ChildCount(); ++i) {
            const eng::Transform& tile = surface.Child(i).GetTransform();
            _tiles.push_back({tile.LocalToWorldMatrix(), tile.WorldToLocalMatrix()});
        }
    }

    /// Height of the road's top under `point`: the highest tile holding it; nothing when no tile
    /// does.
    std::optional<float> TopUnder(const eng::Vec3& point) const
    {
        std::optional<float> top;
        for (const Tile& tile : _tiles) {
            const eng::Vec3 local(tile.ToLocal * eng::Vec4(point, 1.0f));
            if (std::abs(local.x) <= 0.51f && std::abs(local.z) <= 0.51f) {
                const float y = (tile.ToWorld * eng::Vec4(local.x, 0.5f, local.z, 1.0f)).y;
                top = top ? std::max(*top, y) : y;
            }
        }
        return top;
    }

private:
    struct Tile {
        eng::Mat4 ToWorld;
        eng::Mat4 ToLocal;
    };
    std::vector<Tile> _tiles;
};

class DangerZoneTest : public RunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(DangerZoneTest, PatchCoversTheSweptGroundOnTheRoadAndLittleMore)
{
    StartGame(GetParam());
    const LevelManager& level = *LevelManager::Instance;
    const eng::Spline& road = *Runner()->PathFollower()->Road();
    const float halfWidth = 0.5f * level.RoadWidth;
    const std::vector<ObstacleGeneric*> obstacles = LevelObstacles();
    ASSERT_FALSE(obstacles.empty());
    ASSERT_EQ(level.DangerZones().size(), obstacles.size());
    const eng::SceneObject* surface = nullptr;
    for (std::size_t r = 0; r < road.Owner().GetScene().RootCount() && surface == nullptr; ++r) {
        const eng::SceneObject& root = road.Owner().GetScene().Root(r);
        surface = root.Name() == "RoadSurface" ? &root : nullptr;
    }
    ASSERT_NE(surface, nullptr);
    const RoadTiles tiles(*surface);

    std::map<const ObstacleGeneric*, SweptGround> swept;
    for (ObstacleGeneric* obstacle : obstacles) {
        swept.emplace(obstacle, SweptGround(obstacle->GetTransform().Position()));
        obstacle->Play();
    }
    FrameSeconds = 1.0f / 30.0f;
    for (float t = 0.0f; t < CycleSeconds; t += FrameSeconds) {
        for (const ObstacleGeneric* obstacle : obstacles) {
            GatherSweptGround(*obstacle, swept.at(obstacle));
        }
        Step();
    }

    for (const DangerZone& zone : level.DangerZones()) {
        ASSERT_TRUE(zone.Obstacle && zone.Patch);
        const std::string name = zone.Obstacle->Owner().Name();
        const eng::Mesh& mesh = *zone.Patch->SharedMesh();
        const eng::Mat4 toWorld = zone.Patch->GetTransform().LocalToWorldMatrix();
        std::vector<eng::Vec3> corners;
        for (const eng::Vec3& position : mesh.Positions) {
            corners.emplace_back(toWorld * eng::Vec4(position, 1.0f));
        }
        std::vector<std::pair<eng::Vec3, eng::Vec3>> samples;
        for (float d = zone.From - 15.0f; d <= zone.To + 15.0f; d += 0.25f) {
            samples.emplace_back(road.PositionAt(d), road.RotationAt(d) * eng::axis::Right);
        }

        const SweptGround& ground = swept.at(zone.Obstacle.Get());
        ASSERT_FALSE(ground.Outside()) << name;
        std::vector<eng::Vec2> onRoad;
        for (const eng::Vec2& centre : ground.Centres()) {
            if (std::abs(Across(samples, centre)) <= halfWidth - 0.1f) {
                onRoad.push_back(centre);
            }
        }
        ASSERT_FALSE(onRoad.empty()) << name;

        int uncovered = 0;
        for (const eng::Vec2& point : onRoad) {
            bool inside = false;
            for (std::size_t i = 0; i + 2 < mesh.Indices.size() && !inside; i += 3) {
                const auto at = [&](std::size_t k) {
                    const eng::Vec3& p = corners[mesh.Indices[i + k]];
                    return eng::Vec2(p.x, p.z);
                };
                inside = InTriangle(point, at(0), at(1), at(2));
            }
            uncovered += inside ? 0 : 1;
        }
        EXPECT_EQ(uncovered, 0) << name << ": swept road ground outside the patch, of " << onRoad.size();

        for (const eng::Vec3& corner : corners) {
            float nearest = std::numeric_limits<float>::max();
            for (const eng::Vec2& point : onRoad) {
                nearest = std::min(nearest, glm::length(point - eng::Vec2(corner.x, corner.z)));
            }
            EXPECT_LE(nearest, Margin) << name << ": the patch reaches past the swept ground at (" << corner.x << ", "
                                       << corner.z << ")";
            EXPECT_LE(std::abs(Across(samples, {corner.x, corner.z})), halfWidth + 1e-3f) << name;
            const std::optional<float> top = tiles.TopUnder(corner);
            ASSERT_TRUE(top.has_value()) << name;
            EXPECT_GT(corner.y, *top) << name << ": the patch sinks into the road";
            EXPECT_LT(corner.y, *top + 0.15f) << name << ": the patch floats off the road";
        }
    }
}

// The first seven levels, then one of each road the later ones add: a long climb (8), the sharpest
// S-bends (10 and 22) and two hills (11). Seconds each under the sanitizers, so not all 24.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, DangerZoneTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 21),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const int number = info.param + 1;
                             return std::string(number < 10 ? "Level_0" : "Level_") + std::to_string(number);
                         });

} // namespace
} // namespace sightrun::test
