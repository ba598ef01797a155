#include "runtime/render/kept_shadow_plan.h"

#include <algorithm>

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

void KeptShadowPlan::BeginFrame(const std::array<float, 16>& sunViewProjection) {
    ++frame_;
    newView_ = !drawn_ || sunViewProjection != sunViewProjection_;
    sunViewProjection_ = sunViewProjection;
    told_.clear();
}

void KeptShadowPlan::Still(uint64_t key, const TexelRect& footprint) {
    bool inMap = false;
    if (!newView_) {
        if (auto found = inMap_.find(key); found != inMap_.end()) {
            found->second.seen = frame_;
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
        for (size_t i = 0; i < told_.size(); ++i) {
            inMap_[told_[i].key] = {told_[i].footprint, frame_};
            update_.draw.push_back(i);
        }
        drawn_ = true;
        return update_;
    }
    // What moved or went leaves a hole in the map where its shadow was.
    for (auto it = inMap_.begin(); it != inMap_.end();) {
        if (it->second.seen != frame_) {
            update_.clear = update_.clear.Joined(it->second.footprint);
            it = inMap_.erase(it);
        } else {
            ++it;
        }
    }
    update_.scissor = update_.clear;
    for (const Told& t : told_) {
        if (!t.inMap && !inMap_.count(t.key)) {
            inMap_[t.key] = {t.footprint, frame_};
            update_.scissor = update_.scissor.Joined(t.footprint);
        }
    }
    // Inside the scissor, drawing again what the map already holds changes nothing, so every
    // caster that reaches into it is drawn: those that fill the hole and those that join.
    for (size_t i = 0; i < told_.size(); ++i) {
        if (told_[i].footprint.Overlaps(update_.scissor))
            update_.draw.push_back(i);
    }
    return update_;
}

void KeptShadowPlan::Forget() {
    drawn_ = false;
    inMap_.clear();
}

}  // namespace Engine::Runtime
