/*
 * Closes a screen by scaling out its first child, then shows the next queued template and destroys
 * the screen if it still exists by then.
 */
#include "client/wallet/WalletScreens.h"

#include "client/core/AnimationManager.h"
#include "client/wallet/MarketingTemplateController.h"

namespace client {

void WalletScreens::CloseThenNextTemplate(engine::GameObject* screen) {
    if (!screen) return;
    engine::Ref<engine::GameObject> ref(screen);
    auto destroy = [ref] {
        MarketingTemplateController::ShowNextIfQueued();
        if (ref) engine::Destroy(ref.get());
    };
    // Without a child there is nothing to animate, so the closing finishes within this call.
    if (screen->transform()->childCount() == 0) return destroy();
    AnimationManager::ScaleOutPopup(screen->transform()->GetChild(0)->gameObject(), destroy);
}

}  // namespace client
