#include "client/slots/HornsteadSlotController.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotSceneParts.h"

namespace client {

using engine::GameObject;

SlotController* AddSlotController(GameObject* root, const std::string& gameCode) {
    if (gameCode == "HRNS") {
        auto* controller = root->AddComponent<HornsteadSlotController>();
        controller->featureView = root->AddComponent<HornsteadFeatureView>();
        return controller;
    }
    return root->AddComponent<SlotController>();
}

void BuildSlotGameExtras(GameObject* root, SlotController* controller,
                         const std::string& gameCode) {
    if (auto* hornstead = dynamic_cast<HornsteadSlotController*>(controller)) {
        if (GameObject* popup = root->Find("PopupCanvas/MultiplierWinPopup"))
            hornstead->multiplierWinPopup = popup->GetComponent<SlotGameMultiplierWinPopup>();
    }
    (void)gameCode;
}

}  // namespace client
