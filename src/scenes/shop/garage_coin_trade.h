// The shop's counter of garage coins: shows the stored total and trades a lot of them for the
// same number of wallet coins, which fly into the wallet. The trade is available only while the
// counter holds a whole lot.
#pragma once

#include <string>

#include "ads/t_money.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Zelqor::Scenes {

class GarageCoinTrade : public Engine::ComponentOf<GarageCoinTrade> {
  public:
    static constexpr int kLot = 200;

    Engine::Ref<Ads::T_Money> counter;
    Engine::Ref<Engine::UI::Text> totalText;
    Engine::Ref<Engine::UI::Button> tradeButton;

    void Trade();
    void OnFrame() override;
};

}  // namespace Zelqor::Scenes
