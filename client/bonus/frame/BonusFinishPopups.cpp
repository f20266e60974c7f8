/*
 * Runs the finish screens of a bonus game and builds their object tree. Opening reports the score,
 * darkens the backdrop, arms the loader's force close and starts a routine that counts the total
 * up while the in and loop clips play. A collect press starts the closing routine, which plays the
 * out clips and then raises the event the bonus game is bound to. The shared base class owns this
 * order, and the world and canvas classes fill in how a clip is played, how the backdrop fades and
 * what a press changes. The return pop-up at the end is separate: one tween sequence that finishes
 * by destroying its object.
 */
#include "client/bonus/frame/BonusFinishPopups.h"

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Transcript.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

using engine::SkeletonAnimation;

namespace {

constexpr float kBackdropAlpha = 0.6f;
constexpr float kAutoCollectDelay = 3;
constexpr float kDefaultAutoBackToBaseAfterTime = 20;

void PlaySound(const std::string& name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

// A sprite or an image: from clear to the backdrop's dark in half the in-animation.
template <class Backdrop>
void FadeIn(Backdrop* backdrop, float inAnimTime) {
    // The backdrop is optional, so a null one is skipped. With an in-animation of 0.5 s the alpha
    // runs from 0 to 0.6 in 0.25 s.
    if (!backdrop) return;
    backdrop->color.a = 0;
    engine::Tween::Fade(backdrop, kBackdropAlpha, inAnimTime * 0.5f);
}

}  // namespace

// Instance() yields null for a loader of another class too, so the 20 s default covers that case
// as well as a scene with no loader.
float AutoBackToBaseAfterTime() {
    const BonusGameLoader* loader = BonusGameLoader::Instance();
    return loader ? loader->autoBackToBaseAfterTime() : kDefaultAutoBackToBaseAfterTime;
}

// Passing false makes the timer return without claiming a reward. Registering also cancels the
// claiming timer armed when the game opened or its play began, so an idle finish screen does not
// send a second claim.
void RegisterFinishForceClose() {
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->RegisterForceCloseTimer(false, AutoBackToBaseAfterTime());
}

// ---- BonusFinishPopup ----

void BonusFinishPopup::Awake() {
    // The Button is looked up on the skeleton's own object, so popUpButton has to be set before
    // Awake runs. Without a Button no click is bound, and collecting then depends on another
    // caller of OnCollectButtonClick.
    SkeletonAnimation* button = popUpButton.get();
    if (engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener(this, [this] { OnCollectButtonClick(); });
}

void BonusFinishPopup::SetButtonShown(bool shown) const {
    if (SkeletonAnimation* button = popUpButton.get()) button->gameObject()->SetActive(shown);
}

void BonusFinishPopup::ShowScore(float value) const {
    if (engine::Text* text = scoreText.get()) text->SetText(GlobalUtils::F2(value));
}

void ReportBonusFinish(double amount, std::string_view panel) {
    engine::Transcript::Emit("bonus finish",
                             {{"amount", GlobalUtils::F2(amount)}, {"panel", std::string(panel)}});
}

// Score() is read here, as the pop-up opens, so the variant's static ScoreValue must be set before
// the object starts or is enabled. A later change does not reach the running count-up.
void BonusFinishPopup::Open() {
    ReportBonusFinish(Score(), panelName);
    FadeInBackdrop();
    RegisterFinishForceClose();
    StartRoutine(OpeningRoutine(Score()));
}

// The count-up and the clips run side by side: with the defaults the loop clips start at 0.5 s,
// while the total and the collect button are done at 1.5 s.
engine::Routine BonusFinishPopup::OpeningRoutine(float score) {
    SetButtonShown(false);
    PlaySound(popUpSoundName);
    engine::Tween::Float(this, 0, score, scoreIncDuration, [this](float v) { ShowScore(v); })
        .SetDelay(scoreIncDelay)
        .OnComplete([this, score] {
            // Writes the exact total once more, so the text does not depend on the last tweened
            // value.
            ShowScore(score);
            if (ButtonAllowed()) SetButtonShown(true);
        });
    // The fade carries an id made of kScoreFadeId and this pop-up, which lets ClosingRoutine find
    // it without touching another pop-up's fade.
    if (engine::Text* text = scoreText.get())
        engine::Tween::Fade(text, 1.0f, textTimeDuration)
            .SetDelay(textDelay)
            .SetId(engine::TweenId(kScoreFadeId, this));
    if (SkeletonAnimation* body = popUpBody.get()) Play(body, popUpIn, body->loop);
    if (SkeletonAnimation* button = popUpButton.get()) Play(button, buttonIn, button->loop);
    co_await engine::WaitSeconds(In_Anim_Time);
    if (SkeletonAnimation* body = popUpBody.get()) Play(body, popUpLoop, true);
    if (SkeletonAnimation* button = popUpButton.get()) Play(button, buttonLoop, true);
    OnLoopStarted();
}

// The button and the canvas variant's automatic collect both end up here. The flag lets the first
// one through and drops the rest, so the closing routine is not started twice.
void BonusFinishPopup::OnCollectButtonClick() {
    if (buttonClicked) return;
    buttonClicked = true;
    PlaySound(buttonClickSoundName);
    OnCollectPressed();
    StartRoutine(ClosingRoutine());
}

engine::Routine BonusFinishPopup::ClosingRoutine() {
    co_await engine::EndOfFrame();
    if (SkeletonAnimation* body = popUpBody.get()) Play(body, popUpOut, false);
    if (SkeletonAnimation* button = popUpButton.get()) Play(button, buttonOut, false);
    // A fade-in with a long delay or duration may still be running; it is killed first so that two
    // tweens do not pull the text's alpha in opposite directions.
    const engine::TweenId fade(kScoreFadeId, this);
    if (engine::Tween::IsTweening(fade)) engine::Tween::Kill(fade);
    if (engine::Text* text = scoreText.get()) engine::Tween::Fade(text, 0.0f, textOutTimeDuration);
    co_await engine::WaitSeconds(Out_Anim_Time);
    // Listeners run before OnClosed, so buttonClicked is still set while they work and a further
    // press is ignored. The canvas variant clears it afterwards to be ready for its next opening.
    OnButtonClick.Invoke(this);
    OnClosed();
}

// ---- PopUpScript ----

void PopUpScript::Start() {
    Open();
}

void PopUpScript::FadeInBackdrop() {
    FadeIn(blackBg.get(), In_Anim_Time);
}

// Leaves the skeleton's own loop flag alone, unlike the canvas variant, which stores the flag and
// the clip name on the skeleton as well.
void PopUpScript::Play(SkeletonAnimation* skeleton, const std::string& clip, bool loop) {
    skeleton->state.SetAnimation(0, clip, loop);
}

// Takes the loop off the clip now on track 0, so it runs out instead of repeating. The track may
// hold no entry, hence the test on the result.
void PopUpScript::OnCollectPressed() {
    for (SkeletonAnimation* skeleton : {popUpBody.get(), popUpButton.get()}) {
        if (!skeleton) continue;
        skeleton->loop = false;
        if (engine::TrackEntry current = skeleton->state.GetCurrent(0)) current.SetLoop(false);
    }
    if (SkeletonAnimation* button = popUpButton.get(); button && !buttonPressed.empty())
        button->state.SetAnimation(0, buttonPressed, false);
}

// ---- PopUpScriptCanvas ----

void PopUpScriptCanvas::OnEnable() {
    if (animationOutTime) SetButtonShown(false);
    Open();
}

void PopUpScriptCanvas::FadeInBackdrop() {
    FadeIn(blackBg.get(), In_Anim_Time);
}

void PopUpScriptCanvas::Play(SkeletonAnimation* skeleton, const std::string& clip, bool loop) {
    // The body's latest clip is remembered because OnCollectPressed replays it without looping.
    if (skeleton == popUpBody.get()) bodyAnimation_ = clip;
    skeleton->loop = loop;
    skeleton->SetAnimationName(clip);
    skeleton->state.SetAnimation(0, clip, loop);
}

// Counted from the end of the in-animation: with the defaults the pop-up collects 0.5 + 3 = 3.5 s
// after opening, well ahead of the 20 s default force close. It uses the click handler, so the
// click sound and the once-only flag apply here too.
void PopUpScriptCanvas::OnLoopStarted() {
    if (animationOutTime)
        Invoke("OnCollectButtonClick", kAutoCollectDelay, [this] { OnCollectButtonClick(); });
}

void PopUpScriptCanvas::OnCollectPressed() {
    // With no pressed clip set, both skeletons keep looping until the closing routine gives them
    // their out clips.
    if (buttonPressed.empty()) return;
    if (SkeletonAnimation* body = popUpBody.get()) Play(body, bodyAnimation_, false);
    if (SkeletonAnimation* button = popUpButton.get()) Play(button, buttonPressed, false);
}

// ---- WeGotYouBackPopupScript ----

void WeGotYouBackPopupScript::InitPopup(float score, float initialDelay) {
    if (engine::Text* text = scoreText.get()) text->SetText(GlobalUtils::F2(score));
    engine::CanvasGroup* group = popUpCanvas.get();
    if (!group) return;
    // The completion callback holds a reference and tests it, since the object may already be gone
    // when the sequence ends. With the default times and a delay of 2 s that is after 2 + 1 + 1 +
    // 1 = 5 s.
    engine::Ref<engine::GameObject> target(group->gameObject());
    engine::Tween::Sequence(this)
        .AppendInterval(initialDelay)
        .Append(engine::Tween::Fade(group, 1.0f, popUpInTime))
        .AppendInterval(popUpStayTime)
        .Append(engine::Tween::Fade(group, 0.0f, popUpOutTime))
        .OnComplete([target] {
            if (engine::GameObject* go = target.get()) engine::Destroy(go);
        });
}

// ---- builder ----

namespace {

SkeletonAnimation* AddSkeleton(engine::GameObject* go) {
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    // The clip names match the defaults of popUpIn, popUpLoop and popUpOut, and the 0.5 s lengths
    // match In_Anim_Time and Out_Anim_Time. The routines wait for those times, not for the clips,
    // so change both together.
    skeleton->clipLengths = {{"In", 0.5f}, {"Loop", 1.0f}, {"Out", 0.5f}};
    return skeleton;
}

}  // namespace

BonusFinishPopup* BuildBonusFinishPopup(engine::GameObject* parent, FinishPopupVariant variant) {
    auto* root = scene::Stretch(engine::GameObject::CreateUI("FinishPopup", parent));
    // Switched off before the pop-up component is added, because enabling a canvas pop-up opens it
    // and the references are filled in last.
    root->SetActive(false);
    auto* backdrop = scene::Stretch(engine::GameObject::CreateUI("Backdrop", root));
    auto* body = AddSkeleton(scene::UI("Body", root, {1100, 700}));

    auto* text = scene::UI("ScoreText", root, {800, 140}, {0, 20})->AddComponent<engine::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetFontSize(96);
    // Starts clear because the opening routine fades the text's alpha up to 1.
    text->color.a = 0;
    text->raycastTarget = false;

    auto* buttonGo = scene::UI("CollectButton", root, {360, 120}, {0, -260});
    auto* button = AddSkeleton(buttonGo);
    buttonGo->AddComponent<engine::Image>()->sprite = "CollectButton";
    // Must sit on the same object as the button's skeleton, where Awake looks for it.
    buttonGo->AddComponent<engine::Button>();

    BonusFinishPopup* popup = nullptr;
    // The variants differ in the backdrop's component and the pop-up class; the body, button and
    // text are wired through the base class below.
    if (variant == FinishPopupVariant::Canvas) {
        auto* image = backdrop->AddComponent<engine::Image>();
        image->color = {0, 0, 0, 0};
        auto* canvasPopup = root->AddComponent<PopUpScriptCanvas>();
        canvasPopup->blackBg = image;
        popup = canvasPopup;
    } else {
        auto* sprite = backdrop->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = "BlackBg";
        sprite->color = {0, 0, 0, 0};
        auto* worldPopup = root->AddComponent<PopUpScript>();
        worldPopup->blackBg = sprite;
        popup = worldPopup;
    }
    popup->popUpBody = body;
    popup->popUpButton = button;
    popup->scoreText = text;
    return popup;
}

}  // namespace client
