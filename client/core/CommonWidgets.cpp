/*
 * Small behaviours that animate, fit, place or preserve the object they sit on. They share no
 * state with each other; each works from the engine's Awake, OnEnable, Start or Update calls, and
 * some put their work off with Invoke. References to other objects are checked before use, so an
 * unset one skips that step.
 */
#include "client/core/CommonWidgets.h"

#include <cmath>
#include <cstdio>

#include "client/core/ComingsoonControl.h"
#include "client/core/ScaleHandler.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

constexpr float kEffectSeconds = 0.3f;
constexpr float kSettleSeconds = 0.2f;
constexpr double kScalerDelaySeconds = 0.15;
constexpr float kReferenceRatio = 16.0f / 9.0f;
constexpr float kDegreesPerSecond = 100;

}  // namespace

// ---- pop-ins ----

void TweenSizeDelta::OnEnable() {
    // The reset makes the pop-in repeat on every enable; otherwise an object already at scale 1
    // would show no change. speed is passed as the tween's duration, so a larger value is slower.
    transform()->localScale = {0, 0, 0};
    engine::Tween::Scale(transform(), 1.0f, speed).SetOwner(this);
}

void ViewComingSoonCanvas::Start() {
    auto* effect = gameObject()->GetComponentInChildren<ScaleHandler>();
    if (!effect) return;
    engine::Transform* target = effect->transform();
    const engine::Vec3 end = effect->endScale;
    // The steps run in order: 0.3 seconds to effectScale, then 0.2 seconds to endScale, half a
    // second in all.
    engine::Tween::Sequence(this)
        .Append(engine::Tween::Scale(target, effect->effectScale, kEffectSeconds))
        .Append(engine::Tween::Scale(target, end, kSettleSeconds));
}

void ViewComingSoonCanvas::On_CommingSoonPopUpDestroy() {
    if (ComingsoonControl* control = ComingsoonControl::instance.get())
        control->OnCommonScreenDestroy();
}

// ---- screen fit ----

void CanvasScalerHandler::OnEnable() {
    scaler = gameObject()->GetComponent<engine::CanvasScaler>();
}

void CanvasScalerHandler::Start() {
    Invoke("Fit", kScalerDelaySeconds, [this] { Fit(); });
}

// A screen up to 16:9 tall fits its height, a taller one its width.
void CanvasScalerHandler::Fit() {
    refRatio = kReferenceRatio;
    const int width = engine::Screen::width();
    // The ratio is height over width: 1080x2400 gives 2.22, which is tall, so the match value is 0
    // (width), while 1920x1080 gives 0.56 and 1 (height). A zero width falls back to the reference
    // ratio and counts as not tall.
    aspectRatio = width > 0 ? float(engine::Screen::height()) / float(width) : refRatio;
    const bool tall = aspectRatio > refRatio;
    if (engine::CanvasScaler* canvas = scaler.get()) canvas->matchWidthOrHeight = tall ? 0 : 1;
    if (updateSceneScalerValues) updateSceneScalerValues(0.5625f, tall ? 1.0f : 0.0f, 0.5113636f);
    if (engine::GameObject* reference = refRect.get()) {
        if (engine::RectTransform* rect = reference->rectTransform())
            finalOffset = rect->anchorMax.y - rect->anchorMin.y;
    }
}

void SetObjectPosition::Start() {
    Invoke("Place", delay, [this] {
        if (engine::GameObject* reference = centerPlacedRefObj.get())
            transform()->SetPosition(reference->transform()->position() + offset);
    });
}

// ---- progress ----

void AssetLoader::OnAssetDownloading() {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->color = {0, 0, 0, 0.8f};
    downloading_ = true;
}

void AssetLoader::Update() {
    engine::Image* bar = loadingBar.get();
    // Nothing moves until OnAssetDownloading has been called and a bar is set.
    if (!downloading_ || !bar) return;
    if (waitTime > 0)
        bar->SetFillAmount(bar->fillAmount() + float(engine::Time::deltaTime()) / waitTime);
    const float fill = bar->fillAmount();
    // The label and the edge marker follow the bar's fill: 0.25 gives "25%" and an edge turned by
    // -90 degrees. The fill grows with elapsed time, not with data received.
    edgeAngle = fill * 360;
    if (engine::Text* text = percentageTxt.get()) {
        char shown[8];
        std::snprintf(shown, sizeof shown, "%02d%%", int(std::lround(fill * 100)));
        text->SetText(shown);
    }
    if (engine::GameObject* edge = edgeRectParent.get())
        edge->transform()->localEulerAngles = {0, 0, -edgeAngle};
}

void Rotate::Start() {
    rotation_ = transform()->localEulerAngles;
}

void Rotate::Update() {
    // The angles are read once in Start and added up in rotation_, so a rotation set on the
    // transform by other code is overwritten at the next Update.
    rotation_.y += float(engine::Time::deltaTime()) * kDegreesPerSecond;
    transform()->localEulerAngles = rotation_;
}

// ---- keep-alive ----

void DontDestroyOnLoadPanel::Awake() {
    engine::Singleton::KeepFirstDestroyLater(instance, this);
}

void DoNotDestroyFPSCounter::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace client
