// The interface's batches merged into as few draws as its layering allows. The draw list keeps
// the elements' order, which splits it into a batch wherever the texture or the blending changes
// (a panel, its words, the next panel, ...), and on a software renderer every draw costs about
// as much as filling a small panel. A batch may be drawn earlier, with an earlier batch of the
// same kind, when nothing drawn between the two overlaps it: the picture stays the same.
#pragma once

#include <vector>

#include "runtime/ui/ui_draw_list.h"

namespace Engine::Runtime {

struct MergedUi {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
};

class UiBatchMerger {
  public:
    // The list's triangles in merged batches; valid until the next call.
    const MergedUi& Merge(const UiDrawList& list);

  private:
    struct Group {
        UiBatch kind;
        // The list's batches drawn in this one, in their order.
        std::vector<size_t> members;
    };
    std::vector<UiRect> bounds_;
    std::vector<Group> groups_;
    size_t groupsInUse_ = 0;
    MergedUi merged_;
};

}  // namespace Engine::Runtime
