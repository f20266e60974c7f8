/*
 * Small scene behaviours for the browser build's screens: the claim's coin stream with its
 * confetti, a looping shine, the orientation flag, icon captions and a set of children hidden at
 * start. They work independently, each set up from its own Awake or Start.
 */
#include "client/web/WebGLScreenHelpers.h"

#include "client/core/AnimationManager.h"
#include "client/core/GlobalData.h"
#include "client/slots/EffectManager.h"
#include "client/web/WebGLBonus.h"
#include "client/web/WebGLSplashViewController.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

namespace client {

void WebGLCoinStreamEffect::Awake() {
    // Unlike the bonus controllers, the latest one to wake takes over the instance.
    instance = this;
    // The detail controller is looked up when the callback runs, not now, so the hint still starts
    // if the pop-up is gone by then.
    stream.closePanel = [] {
        if (WebGLBonusDetailController* detail = WebGLBonusDetailController::instance.get();
            detail && detail->dailyBonusParent)
            AnimationManager::ScaleOutPopup(detail->dailyBonusParent.get());
        WebGLSplashViewController::StartCurrencyHint();
    };
}

void WebGLCoinStreamEffect::Generate2StreamCoins(bool showSweepTokenAnimation,
                                                 bool showGameTokenAniamtion) {
    if (EffectManager::instance)
        EffectManager::instance->PlayEffect(EffectType::ConffetyBlast, kConfettiSeconds);
    StartRoutine(
        stream.Generate2StreamCoins(this, showSweepTokenAnimation, showGameTokenAniamtion));
}

void WebGLShineEffectScript::Start() {
    shineObject = transform();
    if (shineObject) StartRoutine(Sweep());
}

engine::Routine WebGLShineEffectScript::Sweep() {
    // The first pass starts from wherever the object stands; later ones start at fromX, after a
    // pause of loopTime.
    while (shineObject) {
        auto sweep = engine::Tween::LocalMoveX(shineObject.get(), toX, intervalTime).SetOwner(this);
        co_await sweep.WaitForCompletion();
        co_await engine::WaitSeconds(loopTime);
        // The object may have been destroyed during the waits, so it is tested again before the
        // write.
        if (!shineObject) co_return;
        // Jumps back without a tween and also sets y and z to 0.
        shineObject->localPosition = {fromX, 0, 0};
    }
}

void WebGLGameOrientation::Awake() {
    GlobalData::isGameInPortraitMode = gameOrientation == GameOrientation::PORTRAIT;
}

void WebGLIconText::Awake() {
    txtIconDetail = GetComponent<engine::Text>();
    if (!txtIconDetail) return;
    switch (textCode) {
        case TEXT_CODE::WILD:
            txtIconDetail->SetText(wildIconText);
            break;
        case TEXT_CODE::BONUS:
            txtIconDetail->SetText(bonusIconText);
            break;
        case TEXT_CODE::SCATTER:
            txtIconDetail->SetText(scatterIconText);
            break;
        // Keeps whatever text the component already has.
        case TEXT_CODE::CUSTOM:
            break;
    }
}

void WebGLPortraitGameScreenCurveEffect::Awake() {
    for (auto& child : childObjectsList)
        if (child) child->SetActive(false);
}

}  // namespace client
