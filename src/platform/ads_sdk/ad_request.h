// What an ad load asks the network for. The game sends keywords only with the app-open load.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine::Ads {

class AdRequest {
  public:
    AdRequest& AddKeyword(std::string keyword) {
        keywords_.push_back(std::move(keyword));
        return *this;
    }
    const std::vector<std::string>& Keywords() const { return keywords_; }

  private:
    std::vector<std::string> keywords_;
};

}  // namespace Engine::Ads
