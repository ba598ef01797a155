#include "runtime/render/kept_shadow_plan.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {

bool TexelRect::Overlaps(const TexelRect& other) const {
    return !Empty() && !other.Empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 &&
           other.y0 < y1;
}

TexelRect TexelRect::Joined(const TexelRect& other) const {
    if (Empty())
        return other;
    if (other.Empty())
        return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
            std::max(y1, other.y1)};
}

std::optional<TexelShift> ShiftBetween(const ShadowBox& from, const ShadowBox& to, int size) {
    // The same sun and size: the turn and scale of the light's view are the same.
    for (size_t i = 0; i < 12; ++i) {
        if (from.lightViewProjection.m[i] != to.lightViewProjection.m[i])
            return std::nullopt;
    }
    if (from.radius != to.radius || from.lightCentre.z != to.lightCentre.z || from.texelSize <= 0)
        return std::nullopt;
    const float x = (to.lightCentre.x - from.lightCentre.x) / from.texelSize;
    const float y = (to.lightCentre.y - from.lightCentre.y) / from.texelSize;
    const float most = static_cast<float>(size) - 0.5f;
    if (!(std::fabs(x) < most && std::fabs(y) < most))
        return std::nullopt;
    const TexelShift shift{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    // The boxes move by whole texels; anything else is another grid.
    if (std::fabs(x - static_cast<float>(shift.x)) > 0.01f ||
        std::fabs(y - static_cast<float>(shift.y)) > 0.01f) {
        return std::nullopt;
    }
    return shift;
}

void KeptShadowPlan::BeginFrame(int size, std::optional<TexelShift> kept) {
    ++frame_;
    size_ = size;
    newView_ = !drawn_ || !kept;
    told_.clear();
    uncovered_.clear();
    if (newView_ || *kept == TexelShift{})
        return;
    const TexelShift s = *kept;
    for (auto it = inMap_.begin(); it != inMap_.end();) {
        TexelRect& f = it->second.footprint;
        f = {std::max(f.x0 - s.x, 0), std::max(f.y0 - s.y, 0), std::min(f.x1 - s.x, size),
             std::min(f.y1 - s.y, size)};
        if (f.Empty()) {
            it = inMap_.erase(it);
        } else {
            ++it;
        }
    }
    if (s.x > 0)
        uncovered_.push_back({size - s.x, 0, size, size});
    if (s.x < 0)
        uncovered_.push_back({0, 0, -s.x, size});
    if (s.y > 0)
        uncovered_.push_back({0, size - s.y, size, size});
    if (s.y < 0)
        uncovered_.push_back({0, 0, size, -s.y});
}

void KeptShadowPlan::Still(uint64_t key, const TexelRect& footprint) {
    bool inMap = false;
    if (!newView_) {
        if (auto found = inMap_.find(key); found != inMap_.end()) {
            found->second = {footprint, frame_};
            inMap = true;
        }
    }
    told_.push_back({key, footprint, inMap});
}

const KeptShadowPlan::Update& KeptShadowPlan::Plan() {
    update_ = {};
    if (newView_) {
        inMap_.clear();
        update_.whole = true;
        Patch all{{0, 0, size_, size_}, {0, 0, size_, size_}, {}};
        for (size_t i = 0; i < told_.size(); ++i) {
            inMap_[told_[i].key] = {told_[i].footprint, frame_};
            all.draw.push_back(i);
        }
        update_.patches.push_back(std::move(all));
        drawn_ = true;
        return update_;
    }
    // What came into view at the sides is drawn from the casters that reach into it.
    for (const TexelRect& strip : uncovered_)
        AddPatch(strip, strip);
    // What moved or went leaves a hole in the map where its shadow was.
    TexelRect hole;
    for (auto it = inMap_.begin(); it != inMap_.end();) {
        if (it->second.seen != frame_) {
            hole = hole.Joined(it->second.footprint);
            it = inMap_.erase(it);
        } else {
            ++it;
        }
    }
    TexelRect scissor = hole;
    for (const Told& t : told_) {
        if (!t.inMap && !inMap_.count(t.key)) {
            inMap_[t.key] = {t.footprint, frame_};
            scissor = scissor.Joined(t.footprint);
        }
    }
    AddPatch(hole, scissor);
    return update_;
}

void KeptShadowPlan::AddPatch(const TexelRect& clear, const TexelRect& scissor) {
    if (scissor.Empty())
        return;
    Patch patch{clear, scissor, {}};
    // Inside the scissor, drawing again what the map already holds changes nothing, so every
    // caster that reaches into it is drawn: those that fill the hole and those that join.
    for (size_t i = 0; i < told_.size(); ++i) {
        if (told_[i].footprint.Overlaps(scissor))
            patch.draw.push_back(i);
    }
    update_.patches.push_back(std::move(patch));
}

void KeptShadowPlan::Forget() {
    drawn_ = false;
    inMap_.clear();
}

}  // namespace Engine::Runtime
