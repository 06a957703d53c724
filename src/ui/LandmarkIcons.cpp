/*
 * Draws landmark icons from formulas. Each shape function takes a point in sheet pixels, with the
 * origin at the cell's centre and y pointing up, and returns a signed distance: negative inside
 * the shape, positive outside. `min` joins two shapes, `max` keeps what they share, and `max(a,
 * -b)` cuts `b` out of `a`. `AddLandmarkIcons` registers each silhouette of the table twice, plain
 * and locked, then adds the blank and the frame.
 */
#include "ui/LandmarkIcons.h"

#include "engine/ui/SpriteShapes.h"
#include "engine/ui/SpriteSheet.h"

#include <algorithm>
#include <cmath>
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
    // Positive within 16 pixels of the middle of the foot, so the `max` below removes that half
    // disc from between the legs.
    const float arch = 16.0f - glm::length(p - Vec2(0.0f, -56.0f));
    const float deck = shapes::Box(p - Vec2(0.0f, -18.0f), Vec2(26.0f, 4.0f), 1.0f);
    // Spans y 25 to 35, bridging the gap between the top of the legs at 26 and the foot of the
    // spire at 34.
    const float top = shapes::Box(p - Vec2(0.0f, 30.0f), Vec2(12.0f, 5.0f), 1.0f);
    return std::min({std::max(shapes::Polygon(p, legs), arch), deck, top, shapes::Polygon(p, spire)});
}

float ArchShape(Vec2 p)
{
    const float block = shapes::Box(p - Vec2(0.0f, -4.0f), Vec2(52.0f, 50.0f), 3.0f);
    // A round top and a box, joined at y -8. The box runs down to -60, past the block's lower edge
    // at -54, so the opening has no sill.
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
    // The distance from a 46-pixel circle, less 5, leaves a ring between radii 41 and 51.
    float wheel = std::abs(glm::length(p - hub) - 46.0f) - 5.0f;
    // Each segment is a full diameter, so four of them at 0, 45, 90 and 135 degrees make eight
    // spokes.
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
    // The second term is positive below y -6, so only the upper half of the disc is kept, resting
    // on the drum's top edge.
    const float cupola = std::max(glm::length(p - Vec2(0.0f, -6.0f)) - 42.0f, -6.0f - p.y);
    const float drum = shapes::Box(p - Vec2(0.0f, -30.0f), Vec2(50.0f, 24.0f), 2.0f);
    const float lantern = shapes::Box(p - Vec2(0.0f, 42.0f), Vec2(6.0f, 6.0f), 1.0f);
    const float finial = glm::length(p - Vec2(0.0f, 54.0f)) - 5.0f;
    return std::min({cupola, drum, lantern, finial});
}

float Circle(Vec2 p, Vec2 centre, float radius)
{
    return glm::length(p - centre) - radius;
}

float LighthouseShape(Vec2 p)
{
    static const std::vector<Vec2> shaft = {{-18, -50}, {18, -50}, {11, 24}, {-11, 24}};
    static const std::vector<Vec2> cap = {{-14, 40}, {14, 40}, {0, 58}};
    // Stacked parts overlap so that no gap opens between them: the base ends at -49 and the shaft
    // starts at -50, the gallery (23 to 29) covers the shaft's top at 24, and the lamp (27 to 41)
    // runs into the cap at 40.
    const float base = shapes::Box(p - Vec2(0.0f, -53.0f), Vec2(28.0f, 4.0f), 1.0f);
    const float gallery = shapes::Box(p - Vec2(0.0f, 26.0f), Vec2(17.0f, 3.0f), 1.0f);
    const float lamp = shapes::Box(p - Vec2(0.0f, 34.0f), Vec2(8.0f, 7.0f), 2.0f);
    return std::min({shapes::Polygon(p, shaft), base, gallery, lamp, shapes::Polygon(p, cap)});
}

float WindmillShape(Vec2 p)
{
    static const std::vector<Vec2> body = {{-24, -56}, {24, -56}, {12, 14}, {-12, 14}};
    const Vec2 hub(0.0f, 14.0f);
    float sails = Circle(p, hub, 12.0f);
    // Both segments pass through the hub at right angles to each other, so two of them give four
    // sails.
    for (const float angle : {20.0f, 110.0f}) {
        const Vec2 reach = 46.0f * Vec2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)));
        sails = std::min(sails, shapes::Segment(p, hub - reach, hub + reach, 7.0f));
    }
    return std::min(shapes::Polygon(p, body), sails);
}

float PagodaShape(Vec2 p)
{
    float shape = shapes::Segment(p, Vec2(0.0f, 40.0f), Vec2(0.0f, 60.0f), 2.5f);
    // Storeys repeat every 24 pixels, each 4 narrower per side than the one below. The first has
    // walls from y -57 to -39 and a roof from -40 to -32; the next walls start at -33, just inside
    // that roof. The fourth roof ends at 40, where the mast begins.
    for (int storey = 0; storey < 4; ++storey) {
        const float y = -56.0f + 24.0f * static_cast<float>(storey);
        const float width = 24.0f - 4.0f * static_cast<float>(storey);
        const std::vector<Vec2> roof = {{-width - 22, y + 16}, {width + 22, y + 16}, {width, y + 24}, {-width, y + 24}};
        shape = std::min(
            {shape, shapes::Box(p - Vec2(0.0f, y + 8.0f), Vec2(width - 4.0f, 9.0f), 0.0f), shapes::Polygon(p, roof)});
    }
    return shape;
}

float ColosseumShape(Vec2 p)
{
    const float wall = shapes::Box(p - Vec2(0.0f, -18.0f), Vec2(58.0f, 38.0f), 6.0f);
    // Larger than the distance to any opening in the cell, so the first `min` replaces it.
    float openings = 1e9f;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Vec2 centre(-40.0f + 20.0f * static_cast<float>(column), -40.0f + 24.0f * static_cast<float>(row));
            openings = std::min(openings, shapes::Box(p - centre, Vec2(6.0f, 8.0f), 5.0f));
        }
    }
    return std::max(wall, -openings);
}

float BridgeShape(Vec2 p)
{
    float shape = shapes::Box(p - Vec2(0.0f, -12.0f), Vec2(60.0f, 5.0f), 1.0f);
    for (const float x : {-30.0f, 30.0f}) {
        const std::vector<Vec2> roof = {{x - 13, 30}, {x + 13, 30}, {x, 56}};
        shape = std::min({shape, shapes::Box(p - Vec2(x, -12.0f), Vec2(11.0f, 44.0f), 1.0f), shapes::Polygon(p, roof)});
    }
    return std::min(shape, shapes::Box(p - Vec2(0.0f, 20.0f), Vec2(20.0f, 4.0f), 1.0f));
}

float CastleShape(Vec2 p)
{
    float shape = shapes::Box(p - Vec2(0.0f, -32.0f), Vec2(44.0f, 24.0f), 0.0f);
    // Ten pixels wide at a spacing of 16, the merlons leave gaps of 6. Their feet at y -9 sink one
    // pixel into the wall, whose top is at -8.
    for (int merlon = 0; merlon < 5; ++merlon) {
        shape = std::min(
            shape, shapes::Box(p - Vec2(-32.0f + 16.0f * static_cast<float>(merlon), -4.0f), Vec2(5.0f, 5.0f), 0.0f));
    }
    for (const float x : {-46.0f, 0.0f, 46.0f}) {
        // The box below is derived from `top` so that it always stands on y -56: for 30 its centre
        // is at -13 and its half height 43, for 14 they are -21 and 35.
        const float top = x == 0.0f ? 30.0f : 14.0f;
        const std::vector<Vec2> roof = {{x - 15, top}, {x + 15, top}, {x, top + 28}};
        shape =
            std::min({shape, shapes::Box(p - Vec2(x, (top - 56.0f) * 0.5f), Vec2(11.0f, (top + 56.0f) * 0.5f), 0.0f),
                      shapes::Polygon(p, roof)});
    }
    // The doorway is cut last because the middle tower covers it; cut from the wall alone, it
    // would be filled again.
    return std::max(shape, -shapes::Box(p - Vec2(0.0f, -46.0f), Vec2(9.0f, 12.0f), 8.0f));
}

float ClockTowerShape(Vec2 p)
{
    static const std::vector<Vec2> spire = {{-18, 26}, {18, 26}, {0, 60}};
    const float shaft = shapes::Box(p - Vec2(0.0f, -20.0f), Vec2(16.0f, 36.0f), 0.0f);
    const float belfry = shapes::Box(p - Vec2(0.0f, 12.0f), Vec2(20.0f, 14.0f), 1.0f);
    // The clock's rim and hands are cut out of the belfry.
    const float face = std::abs(Circle(p, Vec2(0.0f, 12.0f), 10.0f)) - 2.5f;
    const float hands = std::min(shapes::Segment(p, Vec2(0.0f, 12.0f), Vec2(0.0f, 19.0f), 1.5f),
                                 shapes::Segment(p, Vec2(0.0f, 12.0f), Vec2(5.0f, 9.0f), 1.5f));
    const float base = shapes::Box(p - Vec2(0.0f, -53.0f), Vec2(24.0f, 4.0f), 1.0f);
    // Shaft and belfry are joined before the clock is cut, since the shaft reaches y 16 behind the
    // face and would fill part of it if added afterwards.
    return std::min({std::max(std::min(shaft, belfry), -std::min(face, hands)), shapes::Polygon(p, spire), base});
}

float TempleShape(Vec2 p)
{
    static const std::vector<Vec2> pediment = {{-58, 24}, {58, 24}, {0, 52}};
    float shape = std::min({shapes::Polygon(p, pediment), shapes::Box(p - Vec2(0.0f, 17.0f), Vec2(54.0f, 6.0f), 0.0f),
                            shapes::Box(p - Vec2(0.0f, -49.0f), Vec2(58.0f, 4.0f), 0.0f),
                            shapes::Box(p - Vec2(0.0f, -55.0f), Vec2(60.0f, 3.0f), 0.0f)});
    // The columns run from y -45, the top of the upper step, to 13, two pixels into the beam that
    // starts at 11.
    for (int column = 0; column < 5; ++column) {
        const float x = -40.0f + 20.0f * static_cast<float>(column);
        shape = std::min(shape, shapes::Box(p - Vec2(x, -16.0f), Vec2(5.0f, 29.0f), 0.0f));
    }
    return shape;
}

float StupaShape(Vec2 p)
{
    const float dome = std::max(Circle(p, Vec2(0.0f, -36.0f), 44.0f), -36.0f - p.y);
    const float terrace = shapes::Box(p - Vec2(0.0f, -48.0f), Vec2(56.0f, 8.0f), 1.0f);
    const float top = shapes::Box(p - Vec2(0.0f, 12.0f), Vec2(9.0f, 6.0f), 1.0f);
    float rings = 1e9f;
    for (int ring = 0; ring < 4; ++ring) {
        // Half widths shrink from 8 through 6.4 and 4.8 to 3.2. Rings are 5 pixels high at a
        // spacing of 8, which leaves 3 clear between them.
        const float width = 8.0f - 1.6f * static_cast<float>(ring);
        rings = std::min(rings,
                         shapes::Box(p - Vec2(0.0f, 23.0f + 8.0f * static_cast<float>(ring)), Vec2(width, 2.5f), 1.0f));
    }
    return std::min({dome, terrace, top, rings, shapes::Segment(p, Vec2(0.0f, 50.0f), Vec2(0.0f, 60.0f), 1.5f)});
}

float NeedleShape(Vec2 p)
{
    const float legs = std::min({shapes::Segment(p, Vec2(-30.0f, -56.0f), Vec2(-6.0f, 22.0f), 3.5f),
                                 shapes::Segment(p, Vec2(30.0f, -56.0f), Vec2(6.0f, 22.0f), 3.5f),
                                 shapes::Segment(p, Vec2(0.0f, -56.0f), Vec2(0.0f, 22.0f), 3.0f)});
    static const std::vector<Vec2> saucer = {{-40, 30}, {40, 30}, {22, 20}, {-22, 20}};
    const float deck = shapes::Box(p - Vec2(0.0f, 34.0f), Vec2(26.0f, 4.0f), 3.0f);
    return std::min(
        {legs, shapes::Polygon(p, saucer), deck, shapes::Segment(p, Vec2(0.0f, 38.0f), Vec2(0.0f, 60.0f), 2.0f)});
}

float ZigguratShape(Vec2 p)
{
    const float terraces = std::min({shapes::Box(p - Vec2(0.0f, -45.0f), Vec2(60.0f, 11.0f), 0.0f),
                                     shapes::Box(p - Vec2(0.0f, -24.0f), Vec2(44.0f, 10.0f), 0.0f),
                                     shapes::Box(p - Vec2(0.0f, -5.0f), Vec2(28.0f, 9.0f), 0.0f),
                                     shapes::Box(p - Vec2(0.0f, 14.0f), Vec2(12.0f, 10.0f), 0.0f)});
    // The front stair: thin gaps every 8 pixels up the middle.
    const float stair = shapes::Box(p - Vec2(0.0f, -22.0f), Vec2(6.0f, 34.0f), 0.0f);
    // `std::fmod` keeps the sign of its first argument. Adding 104, which is 13 times 8, keeps
    // that positive for y above -104 without moving the gaps off the multiples of 8.
    const float m = std::fmod(p.y + 104.0f, 8.0f);
    // The distance to the nearest multiple of 8, less 1.5, makes gaps 3 pixels high. At y -24 `m`
    // is 0 and the result -1.5, a gap; at y -22 `m` is 2 and the result 0.5, so the step stays.
    const float treads = std::min(m, 8.0f - m) - 1.5f;
    return std::max(terraces, -std::max(stair, treads));
}

float GlobeShape(Vec2 p)
{
    const Vec2 centre(0.0f, 12.0f);
    // A meridian cut out of the sphere, and an orbit ring drawn across it.
    const float meridian = std::abs(glm::length((p - centre) * Vec2(2.2f, 1.0f)) - 34.0f) - 3.0f;
    // Scaling x by 2.2 turns the circle into an ellipse reaching about 15 pixels sideways and 34
    // up and down; only a band along its edge is cut.
    const float sphere = std::max(Circle(p, centre, 34.0f), -meridian);
    // The corner radius equals the half height, which rounds the ends, and the absolute value
    // hollows the box into a band. It is joined after the cut, so the meridian does not break it.
    const float ring = std::abs(shapes::Box(p - centre, Vec2(46.0f, 10.0f), 10.0f)) - 3.0f;
    const float stand = shapes::Box(p - Vec2(0.0f, -38.0f), Vec2(5.0f, 16.0f), 0.0f);
    const float basin = shapes::Box(p - Vec2(0.0f, -53.0f), Vec2(40.0f, 5.0f), 2.0f);
    return std::min({sphere, ring, stand, basin});
}

float MinaretShape(Vec2 p)
{
    const float shaft = shapes::Box(p - Vec2(0.0f, -14.0f), Vec2(9.0f, 42.0f), 0.0f);
    const float base = shapes::Box(p - Vec2(0.0f, -44.0f), Vec2(15.0f, 12.0f), 1.0f);
    const float balconies = std::min(shapes::Box(p - Vec2(0.0f, -10.0f), Vec2(17.0f, 3.0f), 1.5f),
                                     shapes::Box(p - Vec2(0.0f, 14.0f), Vec2(15.0f, 3.0f), 1.5f));
    static const std::vector<Vec2> tip = {{-8, 40}, {8, 40}, {0, 60}};
    return std::min({shaft, base, balconies, Circle(p, Vec2(0.0f, 36.0f), 11.0f), shapes::Polygon(p, tip)});
}

float AqueductShape(Vec2 p)
{
    const float wall = shapes::Box(p - Vec2(0.0f, -12.0f), Vec2(60.0f, 40.0f), 0.0f);
    float openings = 1e9f;
    for (int arch = 0; arch < 4; ++arch) {
        // Lower arches are centred at x -45, -15, 15 and 45. Their boxes reach y -60, below the
        // wall's edge at -52, so they are open at the ground.
        const float x = -45.0f + 30.0f * static_cast<float>(arch);
        openings = std::min(
            {openings, Circle(p, Vec2(x, -20.0f), 11.0f), shapes::Box(p - Vec2(x, -40.0f), Vec2(11.0f, 20.0f), 0.0f)});
    }
    // Two small arches stand over each large one, such as -52.5 and -37.5 over -45. They start at
    // y 4, so wall remains beneath them.
    for (int arch = 0; arch < 8; ++arch) {
        const float x = -52.5f + 15.0f * static_cast<float>(arch);
        openings = std::min(
            {openings, Circle(p, Vec2(x, 14.0f), 5.0f), shapes::Box(p - Vec2(x, 9.0f), Vec2(5.0f, 5.0f), 0.0f)});
    }
    return std::max(wall, -openings);
}

float SkyscraperShape(Vec2 p)
{
    // The blocks meet exactly at y -16, 12 and 32, so changing the height of one means moving
    // those above it.
    const float blocks = std::min({shapes::Box(p - Vec2(0.0f, -36.0f), Vec2(30.0f, 20.0f), 0.0f),
                                   shapes::Box(p - Vec2(0.0f, -2.0f), Vec2(22.0f, 14.0f), 0.0f),
                                   shapes::Box(p - Vec2(0.0f, 22.0f), Vec2(14.0f, 10.0f), 0.0f),
                                   shapes::Box(p - Vec2(0.0f, 36.0f), Vec2(7.0f, 4.0f), 0.0f)});
    float windows = 1e9f;
    for (const float x : {-16.0f, 0.0f, 16.0f}) {
        windows = std::min(windows, shapes::Box(p - Vec2(x, -36.0f), Vec2(2.5f, 16.0f), 0.0f));
    }
    return std::min(std::max(blocks, -windows), shapes::Segment(p, Vec2(0.0f, 40.0f), Vec2(0.0f, 60.0f), 2.0f));
}

float MoaiShape(Vec2 p)
{
    float shape = shapes::Box(p - Vec2(0.0f, -52.0f), Vec2(60.0f, 6.0f), 1.0f);
    for (const float x : {-38.0f, 0.0f, 38.0f}) {
        const float top = x == 0.0f ? 40.0f : 22.0f;
        // Runs from the platform's top at y -46 to `top`: for 40 the centre is at -3 and the half
        // height 43.
        const float head = shapes::Box(p - Vec2(x, (top - 46.0f) * 0.5f), Vec2(13.0f, (top + 46.0f) * 0.5f), 4.0f);
        const float eye = shapes::Box(p - Vec2(x, top - 20.0f), Vec2(9.0f, 2.5f), 1.0f);
        shape = std::min({shape, std::max(head, -eye), shapes::Box(p - Vec2(x, top + 4.0f), Vec2(9.0f, 4.0f), 2.0f)});
    }
    return shape;
}

float RocketShape(Vec2 p)
{
    static const std::vector<Vec2> body = {{-12, -40}, {12, -40}, {12, 30}, {0, 60}, {-12, 30}};
    static const std::vector<Vec2> fins = {{-30, -56}, {30, -56}, {12, -20}, {-12, -20}};
    const float window = Circle(p, Vec2(0.0f, 18.0f), 5.0f);
    const float gantry = shapes::Box(p - Vec2(44.0f, -6.0f), Vec2(5.0f, 50.0f), 0.0f);
    const float arm = shapes::Box(p - Vec2(28.0f, 20.0f), Vec2(14.0f, 2.5f), 0.0f);
    return std::min({std::max(shapes::Polygon(p, body), -window), shapes::Polygon(p, fins), gantry, arm});
}

/// The outline of an empty plinth under three dots: a landmark still to come.
float BlankShape(Vec2 p)
{
    const float plinth = std::min(shapes::Box(p - Vec2(0.0f, -50.0f), Vec2(44.0f, 8.0f), 2.0f),
                                  shapes::Box(p - Vec2(0.0f, -36.0f), Vec2(32.0f, 6.0f), 2.0f));
    // Outlined after the two slabs are joined, so the line follows their common contour and not
    // the edge they share at y -42.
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
    // A ring between radii 6.5 and 13.5, of which `-q.y` keeps the upper half. `q` is measured
    // from the body's top edge at y -34, so the arc springs from there.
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
    // `lock - margin` is the padlock grown by 6 pixels. At 4 pixels outside the padlock, `-(4 -
    // 6)` is 2, which is positive, so any outline there is removed. The padlock is joined last, or
    // the cut would take it away too.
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

// One row is enough for both variants: "Tower" also yields "Tower_Locked". The functions take no
// state, so plain pointers suffice and the table can be `constexpr`.
constexpr LandmarkIcon LandmarkIconTable[] = {
    {"Tower", TowerShape},         {"Arch", ArchShape},
    {"Pyramid", PyramidShape},     {"Wheel", WheelShape},
    {"Obelisk", ObeliskShape},     {"Gate", GateShape},
    {"Dome", DomeShape},           {"Lighthouse", LighthouseShape},
    {"Windmill", WindmillShape},   {"Pagoda", PagodaShape},
    {"Colosseum", ColosseumShape}, {"Bridge", BridgeShape},
    {"Castle", CastleShape},       {"ClockTower", ClockTowerShape},
    {"Temple", TempleShape},       {"Stupa", StupaShape},
    {"Needle", NeedleShape},       {"Ziggurat", ZigguratShape},
    {"Globe", GlobeShape},         {"Minaret", MinaretShape},
    {"Aqueduct", AqueductShape},   {"Skyscraper", SkyscraperShape},
    {"Moai", MoaiShape},           {"Rocket", RocketShape},
};

} // namespace

void AddLandmarkIcons()
{
    for (const LandmarkIcon& landmark : LandmarkIconTable) {
        eng::SpriteSheet::Add(landmark.Name, landmark.Shape);
        // Captures the function pointer by value, so the lambda does not refer to the loop
        // variable.
        eng::SpriteSheet::Add(std::string(landmark.Name) + "_Locked",
                              [shape = landmark.Shape](Vec2 p) { return LockedShape(shape, p); });
    }
    eng::SpriteSheet::Add("LandmarkBlank", BlankShape);
    eng::SpriteSheet::Add("AchievementFrame", FrameShape);
}

} // namespace sightrun
