/*
 * Tries the four pairings of a left or right first and last turn, keeps the shortest drive and
 * turns it into points. Candidate describes a drive by its circle centres, touching points and
 * sweeps; AddArc then samples the sweeps, while the straight between them is given by its ends
 * alone. World x and z become the x and y of a Vec2, and height is dropped.
 */
#include "autopilot/open_ground_planner.h"

#include <cmath>
#include <optional>

#include "platform/core/scene_object.h"
#include "routes/bus_stop.h"

namespace Zelqor::Autopilot {

using Engine::Vec2;

namespace {

constexpr float kTwoPi = 2.0f * Engine::kPi;
constexpr float kSampling = 1.0f;

// On the ground seen from above (x east, z north), counter-clockwise is a left turn.
Vec2 LeftOf(Vec2 d) {
    return {-d.y, d.x};
}
Vec2 RightOf(Vec2 d) {
    return {d.y, -d.x};
}

float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x);
}

Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Into [0, 2 pi), with a turn a rounding error short of a whole one read as none.
float Wrap(float angle) {
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0)
        angle += kTwoPi;
    // Without this a sweep of -0.00001 would come out as almost a whole circle and add about 2 pi
    // r to the length.
    return angle > kTwoPi - 1e-4f ? 0.0f : angle;
}

// The angle to drive round centre, never negative: from east to north is a quarter turn going left
// but three quarters going right.
float Sweep(Vec2 centre, Vec2 from, Vec2 to, bool left) {
    const float a = AngleOf(from - centre), b = AngleOf(to - centre);
    return left ? Wrap(b - a) : Wrap(a - b);
}

// A turn, a straight line and a turn: one of the four candidate drives.
struct TurnLineTurn {
    Vec2 startCentre, leave, arrive, endCentre;
    bool startLeft = true, endLeft = true;
    float startSweep = 0, endSweep = 0;
    float length = 0;
};

// Empty only when the turns differ and their circles overlap, as no line can then cross between
// them.
std::optional<TurnLineTurn> Candidate(Vec2 start, Vec2 startDir, Vec2 end, Vec2 endDir,
                                      bool startLeft, bool endLeft, float r) {
    TurnLineTurn drive;
    drive.startLeft = startLeft;
    drive.endLeft = endLeft;
    drive.startCentre = start + (startLeft ? LeftOf(startDir) : RightOf(startDir)) * r;
    drive.endCentre = end + (endLeft ? LeftOf(endDir) : RightOf(endDir)) * r;
    const Vec2 between = drive.endCentre - drive.startCentre;
    const float distance = between.Length();
    Vec2 line;
    if (startLeft == endLeft) {
        if (distance < 1e-4f) {
            // One circle: the whole drive is a turn on it.
            drive.leave = drive.arrive = end;
            drive.startSweep = Sweep(drive.startCentre, start, end, startLeft);
            drive.length = drive.startSweep * r;
            return drive;
        }
        line = between * (1.0f / distance);
    } else {
        // The line crosses between the circles, leaning by the angle whose tangent is 2r over
        // the line's length.
        if (distance < 2.0f * r)
            return std::nullopt;
        // With r 5 and centres 20 apart the lean is atan(10 / 17.3), or 30 degrees; the check
        // above keeps the root real.
        const float lean = std::atan2(2.0f * r, std::sqrt(distance * distance - 4.0f * r * r));
        line = Rotate(between * (1.0f / distance), startLeft ? lean : -lean);
    }
    // The line touches each circle where the centre lies to the turn's side of it.
    drive.leave = drive.startCentre + (startLeft ? RightOf(line) : LeftOf(line)) * r;
    drive.arrive = drive.endCentre + (endLeft ? RightOf(line) : LeftOf(line)) * r;
    drive.startSweep = Sweep(drive.startCentre, start, drive.leave, startLeft);
    drive.endSweep = Sweep(drive.endCentre, drive.arrive, end, endLeft);
    drive.length = (drive.startSweep + drive.endSweep) * r + (drive.arrive - drive.leave).Length();
    return drive;
}

// Expects from to be in the line already and adds only what follows. A sweep of 1.25 at r 10 is
// 12.5 m, so 13 steps of 0.96 m; a zero sweep gives no steps and never reaches the division.
void AddArc(std::vector<Vec2>& line, Vec2 centre, Vec2 from, float sweep, bool left, float r) {
    const int steps = static_cast<int>(std::ceil(sweep * r / kSampling));
    const float a = AngleOf(from - centre);
    for (int k = 1; k <= steps; ++k) {
        const float turned = sweep * static_cast<float>(k) / static_cast<float>(steps);
        const float angle = left ? a + turned : a - turned;
        line.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
    }
}

void Add(std::vector<Vec2>& line, Vec2 point) {
    if (line.empty() || (point - line.back()).Length() > 1e-3f)
        line.push_back(point);
}

// Yaw 0 faces north and 90 east, so yaw grows clockwise while AngleOf grows counter-clockwise.
Vec2 Heading(float yaw) {
    const float radians = yaw * Engine::kDegToRad;
    return {std::sin(radians), std::cos(radians)};
}

}  // namespace

Autopilot::Planner OpenGroundPlanner(float turnRadius, float run) {
    return [turnRadius, run](Engine::Vec3 from, float yaw, const BusStop& to) {
        const Engine::Transform& bay = to.Object().transform;
        const Vec2 centre{bay.Position().x, bay.Position().z};
        const Vec2 endDir = Heading(bay.Rotation().Yaw());
        const Vec2 start{from.x, from.z}, end = centre - endDir * run;
        const Vec2 startDir = Heading(yaw);
        std::optional<TurnLineTurn> best;
        for (bool startLeft : {true, false}) {
            for (bool endLeft : {true, false}) {
                auto drive =
                    Candidate(start, startDir, end, endDir, startLeft, endLeft, turnRadius);
                // The first pairing, left and left, always yields a drive, so best is set before
                // it is read below; a tie keeps the earlier pairing.
                if (drive && (!best || drive->length < best->length))
                    best = drive;
            }
        }
        std::vector<Vec2> line{start};
        AddArc(line, best->startCentre, start, best->startSweep, best->startLeft, turnRadius);
        Add(line, best->arrive);
        AddArc(line, best->endCentre, best->arrive, best->endSweep, best->endLeft, turnRadius);
        // The last arc point carries rounding from the sine and cosine, so the exact end replaces
        // it; a line holding only start is left alone.
        if (line.size() > 1)
            line.pop_back();
        Add(line, end);
        // end is already in, so a run of 20 adds the points at 1 to 19 and the bay's centre closes
        // it.
        for (float along = kSampling; along < run; along += kSampling)
            Add(line, end + endDir * along);
        Add(line, centre);
        return line;
    };
}

}  // namespace Zelqor::Autopilot
