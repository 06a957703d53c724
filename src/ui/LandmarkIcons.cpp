#include "ui/LandmarkIcons.h"

#include "engine/ui/SpriteShapes.h"
#include "engine/ui/SpriteSheet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sightrun {

namespace {

using eng::Vec2;
namespace shapes = eng::shapes;

/// Width of a locked landmark's outline, in sheet pixels.
constexpr float LockedOutlineWidth = 7.0f;

// Each silhouette stands on the cell's lower edge region (y = -56) and fits within 60 pixels of
// the centre, so all of them read at the same size side by side.

float TowerShape(Vec2 p)
{
    static const std::vector<Vec2> legs = {{-34, -56}, {34, -56}, {9, 26}, {-9, 26}};
    static const std::vector<Vec2> spire = {{-7, 34}, {7, 34}, {0, 60}};
    const float arch = 16.0f - glm::length(p - Vec2(0.0f, -56.0f));
    const float deck = shapes::Box(p - Vec2(0.0f, -18.0f), Vec2(26.0f, 4.0f), 1.0f);
    const float top = shapes::Box(p - Vec2(0.0f, 30.0f), Vec2(12.0f, 5.0f), 1.0f);
    return std::min({std::max(shapes::Polygon(p, legs), arch), deck, top, shapes::Polygon(p, spire)});
}

float ArchShape(Vec2 p)
{
    const float block = shapes::Box(p - Vec2(0.0f, -4.0f), Vec2(52.0f, 50.0f), 3.0f);
    const float opening = std::min(glm::length(p - Vec2(0.0f, -8.0f)) - 26.0f,
                                   shapes::Box(p - Vec2(0.0f, -34.0f), Vec2(26.0f, 26.0f), 0.0f));
    const float attic = shapes::Box(p - Vec2(0.0f, 50.0f), Vec2(56.0f, 6.0f), 1.0f);
    return std::min(std::max(block, -opening), attic);
}

float PyramidShape(Vec2 p)
{
    static const std::vector<Vec2> faces = {{-60, -52}, {60, -52}, {0, 54}};
    return shapes::Polygon(p, faces);
}

float WheelShape(Vec2 p)
{
    const Vec2 hub(0.0f, 6.0f);
    float wheel = std::abs(glm::length(p - hub) - 46.0f) - 5.0f;
    for (int spoke = 0; spoke < 4; ++spoke) {
        const float angle = glm::radians(45.0f * static_cast<float>(spoke));
        const Vec2 reach = 46.0f * Vec2(std::cos(angle), std::sin(angle));
        wheel = std::min(wheel, shapes::Segment(p, hub - reach, hub + reach, 2.5f));
    }
    const float stand = std::min(shapes::Segment(p, hub, Vec2(-30.0f, -58.0f), 4.0f),
                                 shapes::Segment(p, hub, Vec2(30.0f, -58.0f), 4.0f));
    return std::min({wheel, stand, glm::length(p - hub) - 9.0f});
}

float ObeliskShape(Vec2 p)
{
    static const std::vector<Vec2> shaft = {{-15, -48}, {15, -48}, {9, 40}, {0, 58}, {-9, 40}};
    const float base = shapes::Box(p - Vec2(0.0f, -52.0f), Vec2(26.0f, 6.0f), 1.0f);
    return std::min(shapes::Polygon(p, shaft), base);
}

float GateShape(Vec2 p)
{
    const float posts = std::min(shapes::Box(p - Vec2(-34.0f, -14.0f), Vec2(7.0f, 44.0f), 1.0f),
                                 shapes::Box(p - Vec2(34.0f, -14.0f), Vec2(7.0f, 44.0f), 1.0f));
    const float lintel = shapes::Box(p - Vec2(0.0f, 42.0f), Vec2(60.0f, 7.0f), 3.0f);
    const float beam = shapes::Box(p - Vec2(0.0f, 20.0f), Vec2(46.0f, 5.0f), 1.0f);
    return std::min({posts, lintel, beam});
}

float DomeShape(Vec2 p)
{
    const float cupola = std::max(glm::length(p - Vec2(0.0f, -6.0f)) - 42.0f, -6.0f - p.y);
    const float drum = shapes::Box(p - Vec2(0.0f, -30.0f), Vec2(50.0f, 24.0f), 2.0f);
    const float lantern = shapes::Box(p - Vec2(0.0f, 42.0f), Vec2(6.0f, 6.0f), 1.0f);
    const float finial = glm::length(p - Vec2(0.0f, 54.0f)) - 5.0f;
    return std::min({cupola, drum, lantern, finial});
}

/// The outline of an empty plinth under three dots: a landmark still to come.
float BlankShape(Vec2 p)
{
    const float plinth = std::min(shapes::Box(p - Vec2(0.0f, -50.0f), Vec2(44.0f, 8.0f), 2.0f),
                                  shapes::Box(p - Vec2(0.0f, -36.0f), Vec2(32.0f, 6.0f), 2.0f));
    float shape = shapes::Outline(plinth, 4.0f);
    for (const float x : {-22.0f, 0.0f, 22.0f}) {
        shape = std::min(shape, glm::length(p - Vec2(x, 2.0f)) - 6.0f);
    }
    return shape;
}

/// A padlock in the lower right corner, where every silhouette leaves room for it once cut free.
float PadlockShape(Vec2 p)
{
    const Vec2 centre(44.0f, -40.0f);
    const float body = shapes::Box(p - centre - Vec2(0.0f, -6.0f), Vec2(15.0f, 12.0f), 3.0f);
    const Vec2 q = p - centre - Vec2(0.0f, 6.0f);
    const float shackle = std::max(std::abs(glm::length(q) - 10.0f) - 3.5f, -q.y);
    const float sides = std::min(shapes::Box(q - Vec2(-10.0f, -3.0f), Vec2(3.5f, 3.0f), 0.0f),
                                 shapes::Box(q - Vec2(10.0f, -3.0f), Vec2(3.5f, 3.0f), 0.0f));
    return std::min({body, shackle, sides});
}

/// A locked landmark: the outline of its silhouette, cut back around a padlock.
float LockedShape(float (*shape)(Vec2), Vec2 p)
{
    constexpr float margin = 6.0f;
    const float lock = PadlockShape(p);
    return std::min(std::max(shapes::Outline(shape(p), LockedOutlineWidth), -(lock - margin)), lock);
}

/// A square frame with rounded corners filling the cell, drawn over a picture's card.
float FrameShape(Vec2 p)
{
    return shapes::Outline(shapes::Box(p, Vec2(61.0f), 22.0f), 6.0f);
}

struct LandmarkIcon {
    const char* Name;
    float (*Shape)(Vec2);
};

constexpr LandmarkIcon LandmarkIconTable[] = {
    {"Tower", TowerShape},     {"Arch", ArchShape}, {"Pyramid", PyramidShape}, {"Wheel", WheelShape},
    {"Obelisk", ObeliskShape}, {"Gate", GateShape}, {"Dome", DomeShape},
};

} // namespace

void AddLandmarkIcons()
{
    for (const LandmarkIcon& landmark : LandmarkIconTable) {
        eng::SpriteSheet::Add(landmark.Name, landmark.Shape);
        eng::SpriteSheet::Add(std::string(landmark.Name) + "_Locked",
                              [shape = landmark.Shape](Vec2 p) { return LockedShape(shape, p); });
    }
    eng::SpriteSheet::Add("LandmarkBlank", BlankShape);
    eng::SpriteSheet::Add("AchievementFrame", FrameShape);
}

} // namespace sightrun
