#include "routes/dur.h"

#include "platform/core/world.h"

namespace Zelqor::Routes {

void dur::OnTriggerEnter(Engine::Collider& other) {
    // An object carries one tag, so at most one of the two applies.
    if (other.Object().CompareTag("engel2") && muhtardur) {
        muhtardur->handbrake = 1.0f;
        muhtardur->engineOn = true;
    }
    if (other.Object().CompareTag("park")) {
        if (finish)
            finish->SetActive(true);
        if (yonet)
            yonet->SetActive(false);
    }
}

}  // namespace Zelqor::Routes
