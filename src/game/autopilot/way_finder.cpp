#include "game/autopilot/way_finder.h"

#include <cmath>
#include <limits>
#include <optional>

#include "game/autopilot/course.h"

namespace Zelqor::Game {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr float kTwoPi = 2.0f * Engine::kPi;
constexpr float kSampling = 1.0f;

Vec3 OnGround(Vec2 p) {
    return {p.x, 0, p.y};
}

// Counter-clockwise on the ground seen from above (x east, z north) is a left turn.
Vec2 LeftOf(Vec2 direction) {
    return {-direction.y, direction.x};
}

// Into [0, 2 pi), with a turn a rounding error short of a whole one read as none.
float Wrap(float angle) {
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0)
        angle += kTwoPi;
    return angle > kTwoPi - 1e-4f ? 0.0f : angle;
}

float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x);
}

Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A turn on a circle, then a straight line, then a turn: one of the four candidate drives.
struct TurnLineTurn {
    Vec2 start, startCentre, leave, arrive, endCentre, end;
    bool startLeft = true, endLeft = true;
    float startSweep = 0, endSweep = 0;
    float length = 0;
};

float Sweep(Vec2 centre, Vec2 from, Vec2 to, bool left) {
    const float a = AngleOf(from - centre), b = AngleOf(to - centre);
    return left ? Wrap(b - a) : Wrap(a - b);
}

std::optional<TurnLineTurn> Candidate(Vec2 start, Vec2 startDir, Vec2 end, Vec2 endDir,
                                      bool startLeft, bool endLeft, float r) {
    TurnLineTurn drive;
    drive.start = start;
    drive.end = end;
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
        // The line crosses between the circles: it leans by the angle whose tangent is 2r over
        // the length of the line.
        if (distance < 2.0f * r)
            return std::nullopt;
        const float lean = std::atan2(2.0f * r, std::sqrt(distance * distance - 4.0f * r * r));
        line = Rotate(between * (1.0f / distance), startLeft ? lean : -lean);
    }
    // The line touches each circle where the centre lies to the turn's side of it.
    const Vec2 startSide = startLeft ? RightOf(line) : LeftOf(line);
    const Vec2 endSide = endLeft ? RightOf(line) : LeftOf(line);
    drive.leave = drive.startCentre + startSide * r;
    drive.arrive = drive.endCentre + endSide * r;
    drive.startSweep = Sweep(drive.startCentre, start, drive.leave, startLeft);
    drive.endSweep = Sweep(drive.endCentre, drive.arrive, end, endLeft);
    drive.length = (drive.startSweep + drive.endSweep) * r + (drive.arrive - drive.leave).Length();
    return drive;
}

void AddArc(std::vector<Vec3>& line, Vec2 centre, Vec2 from, float sweep, bool left, float r) {
    const int steps = static_cast<int>(std::ceil(sweep * r / kSampling));
    const float a = AngleOf(from - centre);
    for (int k = 1; k <= steps; ++k) {
        const float turned = sweep * static_cast<float>(k) / static_cast<float>(steps);
        const float angle = left ? a + turned : a - turned;
        line.push_back(OnGround(centre + Vec2{std::cos(angle), std::sin(angle)} * r));
    }
}

}  // namespace

WayFinder StraightWay() {
    return [](const GroundPose& from, const GroundPose& to) {
        return std::vector<Vec3>{from.position, to.position};
    };
}

WayFinder OpenGroundWay(float turnRadius) {
    return [turnRadius](const GroundPose& from, const GroundPose& to) {
        const Vec2 start = Ground(from.position), end = Ground(to.position);
        const Vec2 startDir = HeadingDirection(from.yaw), endDir = HeadingDirection(to.yaw);
        std::optional<TurnLineTurn> best;
        for (bool startLeft : {true, false}) {
            for (bool endLeft : {true, false}) {
                auto drive =
                    Candidate(start, startDir, end, endDir, startLeft, endLeft, turnRadius);
                if (drive && (!best || drive->length < best->length))
                    best = drive;
            }
        }
        std::vector<Vec3> line{OnGround(start)};
        AddArc(line, best->startCentre, start, best->startSweep, best->startLeft, turnRadius);
        if (Vec3::Distance(line.back(), OnGround(best->arrive)) > 1e-3f)
            line.push_back(OnGround(best->arrive));
        AddArc(line, best->endCentre, best->arrive, best->endSweep, best->endLeft, turnRadius);
        if (Vec3::Distance(line.back(), OnGround(end)) > 1e-3f && line.size() > 1)
            line.back() = OnGround(end);
        else if (line.size() == 1)
            line.push_back(OnGround(end));
        return line;
    };
}

}  // namespace Zelqor::Game
