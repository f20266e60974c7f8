#include "client/slots/SpinButtonScript.h"

#include "client/slots/SlotController.h"
#include "client/slots/SlotGameAutoSpinNotification.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "engine/Engine.h"

namespace client {

void SpinButtonScript::Start() {
    button = GetComponent<engine::Button>();
}

void SpinButtonScript::OnButtonDown() {
    touchDownTime = float(engine::Time::time());
    isButtonDown = true;
}

void SpinButtonScript::OnButtonUp() {
    isButtonDown = false;
}

void SpinButtonScript::Update() {
    // Only a held press needs the button's state (the group walk up the hierarchy).
    if (!isButtonDown) return;
    // A press while the button is locked is forgotten.
    if (!button || !button->IsInteractable()) {
        isButtonDown = false;
        return;
    }
    if (engine::Time::time() - touchDownTime <= holdTime) return;
    isButtonDown = false;
    SlotController* controller = SlotController::instance.get();
    SlotGameFooterPanel* footer = controller ? controller->footerPanel.get() : nullptr;
    if (!footer || !footer->PreSpinValidation()) return;
    controller->startAutoSpin.Invoke();
    button->onClick.Invoke();
    footer->ActiveStopAutoSpinButton();
    if (controller->autoSpinNotification)
        controller->autoSpinNotification->CallAutoSpinNotification(true);
}

}  // namespace client
