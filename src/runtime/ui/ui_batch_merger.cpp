/*
 * Merging runs in three passes: it measures a bounding rectangle for each batch, sorts the batches
 * into groups by walking back from the newest group, then copies each group's vertices into one
 * run. Bounds and group members share one numbering, the batch's index in the draw list. The
 * groups outlive a call, so groupsInUse_, not groups_.size(), tells how many belong to the current
 * list.
 */
#include "runtime/ui/ui_batch_merger.h"

#include <algorithm>

namespace Engine::Runtime {
namespace {

// The batch must hold at least one vertex, since its first one seeds the extremes; Merge gives an
// empty batch a blank rectangle instead.
UiRect Bounds(const std::vector<UiVertex>& vertices, const UiBatch& batch) {
    float minX = vertices[batch.first].x, maxX = minX;
    float minY = vertices[batch.first].y, maxY = minY;
    for (uint32_t i = batch.first + 1; i < batch.first + batch.count; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Boxes that only touch share no pixel.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool SameKind(const UiBatch& a, const UiBatch& b) {
    return a.texture == b.texture && a.id == b.id && a.repeat == b.repeat && a.opaque == b.opaque;
}

}  // namespace

const MergedUi& UiBatchMerger::Merge(const UiDrawList& list) {
    const std::vector<UiVertex>& vertices = list.Vertices();
    const std::vector<UiBatch>& batches = list.Batches();
    bounds_.clear();
    for (const UiBatch& batch : batches)
        bounds_.push_back(batch.count ? Bounds(vertices, batch) : UiRect{});
    for (Group& group : groups_)
        group.members.clear();
    groupsInUse_ = 0;

    for (size_t b = 0; b < batches.size(); ++b) {
        if (!batches[b].count)
            continue;
        // Back through the groups so far, as long as none of them is under this batch.
        size_t joined = groupsInUse_;
        // The kind is tested before the overlap because joining a group draws this batch after
        // that group's members; only the groups passed over on the way back must be clear of it.
        // With panel, words, panel, the second panel joins the first if it misses the words,
        // leaving two draws instead of three.
        for (size_t g = groupsInUse_; g-- > 0;) {
            if (SameKind(groups_[g].kind, batches[b])) {
                joined = g;
                break;
            }
            const bool under =
                std::any_of(groups_[g].members.begin(), groups_[g].members.end(),
                            [&](size_t member) { return Overlap(bounds_[member], bounds_[b]); });
            if (under)
                break;
        }
        if (joined == groupsInUse_) {
            if (groups_.size() == groupsInUse_)
                groups_.emplace_back();
            // The copied first and count still describe the source batch; the last pass replaces
            // them.
            groups_[groupsInUse_++].kind = batches[b];
        }
        groups_[joined].members.push_back(b);
    }

    merged_.vertices.clear();
    merged_.batches.clear();
    for (size_t g = 0; g < groupsInUse_; ++g) {
        UiBatch batch = groups_[g].kind;
        batch.first = static_cast<uint32_t>(merged_.vertices.size());
        for (size_t member : groups_[g].members) {
            const UiBatch& from = batches[member];
            merged_.vertices.insert(merged_.vertices.end(), vertices.begin() + from.first,
                                    vertices.begin() + from.first + from.count);
        }
        batch.count = static_cast<uint32_t>(merged_.vertices.size()) - batch.first;
        merged_.batches.push_back(batch);
    }
    return merged_;
}

}  // namespace Engine::Runtime
