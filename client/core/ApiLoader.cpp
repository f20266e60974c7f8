/*
 * Builds the busy overlay and fades it in and out. Callers use the static switch, which records
 * the wanted state and passes it to the instance when there is one. The show and hide fades carry
 * separate ids, and starting either stops the other. The canvas is enabled before a show fade and
 * disabled only when a hide fade completes.
 */
#include "client/core/ApiLoader.h"

#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

namespace client {

namespace {
constexpr const char* kShowFade = "FadeProgress";
// The hide fade has an id too, so a show can stop it: otherwise its completion would switch
// the overlay off while a request is in flight.
constexpr const char* kHideFade = "FadeProgressHide";
}  // namespace

void ApiLoader::Awake() {
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    engine::Log::SetEnabled(repoter);
}

ApiLoader* ApiLoader::Create(engine::GameObject* parent) {
    auto* root = engine::GameObject::CreateUI("UI_ApiLoader", parent);
    // Stays inactive until the parts and references below are in place; Awake reads repoter, which
    // is set near the end.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 900;
    canvas->SetEnabled(false);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* blocker = engine::GameObject::CreateUI("Blocker", root);
    auto* rt = blocker->rectTransform();
    // Anchors at opposite corners with no extra size stretch the blocker over its whole parent.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    blocker->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    engine::GameObject::CreateUI("Spinner", blocker)->AddComponent<engine::Image>()->sprite =
        "loader_spinner";
    auto* loader = root->AddComponent<ApiLoader>();
    loader->canvasReff = canvas;
    loader->canvasGrpReff = group;
    loader->canvasScaler = scaler;
    // Takes over the current log state, so Awake leaves it unchanged: with logging off, the
    // default of true would switch it on.
    loader->repoter = engine::Log::Enabled();
    root->SetActive(true);
    return loader;
}

void ApiLoader::OnApiLoaderActive(bool isAPIStatus, float, float duration) {
    // The state is a flag, not a counter: two shows emit "busy on" once, and a single hide then
    // ends both.
    if (shown_ != isAPIStatus) engine::Transcript::Emit(isAPIStatus ? "busy on" : "busy off");
    shown_ = isAPIStatus;
    if (instance) instance->OnAPILoaderFadeEffect(isAPIStatus, duration);
}

void ApiLoader::OnAPILoaderFadeEffect(bool isAPIStatus, float duration) {
    GlobalUtils::OnChangeCanvasRes(canvasScaler.get());
    engine::CanvasGroup* group = canvasGrpReff.get();
    if (!group || !canvasReff) return;
    auto fade = [group](float to, float d) {
        return engine::Tween::Field<&engine::CanvasGroup::alpha>(group, to, d)
            .SetEase(engine::Ease::Linear);
    };
    if (isAPIStatus) {
        engine::Tween::Kill(kHideFade);
        canvasReff->SetEnabled(true);
        group->blocksRaycasts = true;
        fade(1.0f, duration).SetId(kShowFade);
        return;
    }
    if (engine::Tween::IsTweening(kShowFade)) engine::Tween::Kill(kShowFade);
    // A fading overlay no longer takes touches: the dialog that follows a hide is tappable.
    group->blocksRaycasts = false;
    // A hide takes 0.5 s whatever duration was passed.
    fade(0.0f, 0.5f).SetId(kHideFade).OnComplete([canvas = canvasReff] {
        if (canvas) canvas->SetEnabled(false);
    });
}

}  // namespace client
