#include "platform/core/ref.h"

namespace Engine {

RefRecording::RefRecording() : outer_(innermost_) {
    innermost_ = this;
}

RefRecording::~RefRecording() {
    innermost_ = outer_;
}

std::vector<AnyRef> RefRecording::Noted() const {
    std::vector<AnyRef> noted;
    noted.reserve(noted_.size());
    for (const auto& [address, ref] : noted_)
        noted.push_back(ref);
    return noted;
}

void RefRecording::Made(const AnyRef& ref) {
    if (innermost_->noting_)
        innermost_->noted_.insert_or_assign(ref.Address(), ref);
}

// Every open recording hears of it: a Ref noted by an outer one can go while an inner one is open.
void RefRecording::Gone(const void* ref) {
    for (RefRecording* recording = innermost_; recording; recording = recording->outer_)
        recording->noted_.erase(ref);
}

}  // namespace Engine
