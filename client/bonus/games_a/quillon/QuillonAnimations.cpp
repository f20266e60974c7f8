/*
 * Plays visual feedback: a prize flying to its target, price tags that bounce or run an arc down
 * to zero, short-lived texts, a red screen and blinking lamps. The classes share no state and work
 * on the references they were given. Movement over several frames runs in routines that advance by
 * frame time, while the timed text and the red image are hidden by a delayed call. Only the prize
 * flight reports its end, through a callback.
 */
#include "client/bonus/games_a/quillon/QuillonAnimations.h"

#include <algorithm>
#include <cmath>

#include "client/core/GlobalUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

namespace client::quillon {

namespace {

using engine::GameObject;
using engine::Vec3;

float FrameTime() {
    return float(engine::Time::deltaTime());
}

// Switches the object on first, so an effect that was kept inactive can play; one without a
// ParticleSystem is just made active.
void PlayEffect(GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void Play(const engine::Ref<engine::Animation>& animation, const std::string& clip) {
    if (engine::Animation* a = animation.get()) a->Play(clip);
}

}  // namespace

// ---- prize flight ----

void RewardFeedBackAnimation::OnRewardMoveAnimation(Vec3 startPosition, Vec3 endPosition,
                                                    std::function<void()> stageComplate) {
    StartRoutine(Flight(startPosition, endPosition, std::move(stageComplate)));
}

engine::Routine RewardFeedBackAnimation::Flight(Vec3 start, Vec3 end, std::function<void()> done) {
    engine::Ref<GameObject> trail, collect;
    if (GameObject* templ = rewardTrail.get()) {
        trail = engine::Instantiate(templ, gameObject());
        trail->transform()->SetPosition(start);
        trail->transform()->localEulerAngles = transform()->localEulerAngles;
        trail->SetActive(true);
    }
    if (GameObject* templ = rewardCollectEffect.get()) {
        collect = engine::Instantiate(templ, gameObject());
        collect->transform()->SetPosition(end);
    }
    co_await engine::WaitSeconds(0.8);
    PlayEffect(trail.get());
    for (float t = 0; t < 1;) {
        t += FrameTime() * speed;
        // The clamp keeps k between start and end even if the curve overshoots. The swing comes
        // from curveX and curveY, added in position units: from x 0 to 100 with k 0.5 and curveX
        // at 10, the prize is at x 60.
        const float k = std::clamp(speedCurve.Evaluate(t), 0.0f, 1.0f);
        const Vec3 at = start + (end - start) * k + Vec3{curveX.Evaluate(t), curveY.Evaluate(t), 0};
        if (GameObject* go = trail.get()) go->transform()->SetPosition(at);
        engine::Log::Debug("Quillon prize at {},{}", at.x, at.y);
        // The last step does not wait, so the trail is removed in the same frame in which it
        // arrives.
        if (t < 1) co_await engine::NextFrame{};
    }
    if (GameObject* go = trail.get()) engine::Destroy(go);
    PlayEffect(collect.get());
    co_await engine::WaitSeconds(0.5);
    if (GameObject* go = collect.get()) engine::Destroy(go);
    if (done) done();
}

// ---- price tags ----

void FeedBackBounceAnimation::PlayFeedBackAnimation(engine::Transform* item) {
    if (item) StartRoutine(PlayBounceAnimation(item));
}

engine::Routine FeedBackBounceAnimation::PlayBounceAnimation(engine::Ref<engine::Transform> item) {
    if (!item) co_return;
    // Each step scales this stored size, not the current one, so factors do not pile up: 1.2
    // followed by 1.1 gives 1.1 times the size. The last curve value stays on the item, so a curve
    // that ends at 1 gives its size back.
    const Vec3 scale = item->localScale;
    for (float t = 0; t < 1;) {
        t += FrameTime() * speed;
        if (engine::Transform* at = item.get()) at->localScale = scale * animCurve.Evaluate(t);
        co_await engine::NextFrame{};
    }
}

void PriceTagItem::setPrice(float price) {
    if (engine::Text* t = priceText.get()) t->SetText("+" + GlobalUtils::F2(price));
}

void PriceTagItem::OnRewardCollected() {
    // The tween's callback holds its own share of the material, which keeps it alive for the half
    // second.
    std::shared_ptr<engine::Material> mark = angleMAT;
    if (!mark) return;
    // lround takes the nearest whole number: 179.6 becomes 180, where a plain cast would give 179.
    engine::Tween::Float(this, 360, 0, 0.5f,
                         [mark](float arc) { mark->SetInt("_Arc1", int(std::lround(arc))); });
}

// ---- texts and screens ----

void TextAnimationController::Start() {
    if (engine::Text* t = text.get()) t->gameObject()->SetActive(false);
}

void TextAnimationController::PlayAnimation() {
    if (engine::Text* t = text.get()) t->gameObject()->SetActive(true);
    Play(anim, animationClipName);
    Invoke("OnDeactive", 1.5, [this] { OnDeactive(); });
}

void TextAnimationController::OnDeactive() {
    if (engine::Text* t = text.get()) t->gameObject()->SetActive(false);
}

void StageTextAnimation::PlayStageTextAnimation(int count) {
    if (engine::Text* t = text.get()) t->SetText("Stage : " + std::to_string(count));
    Play(anim, clip);
}

void UIRedImageAnimation::Start() {
    if (engine::Image* image = redImage.get()) image->SetEnabled(false);
}

// Enables the image component, not its object, and disables it after 2 seconds whatever the clip's
// length.
void UIRedImageAnimation::PlayRedScreen() {
    if (engine::Image* image = redImage.get()) image->SetEnabled(true);
    Play(anim, animClip);
    Invoke("OnDisableRedImage", 2, [this] { OnDisableRedImage(); });
}

void UIRedImageAnimation::OnDisableRedImage() {
    if (engine::Image* image = redImage.get()) image->SetEnabled(false);
}

// ---- lamps ----

void LightBlinkAnimation::LightOn() {
    for (auto& l : lamp)
        if (GameObject* go = l.get()) go->SetActive(true);
}

// Each call starts a further Blink loop beside those already running, so one call is enough for a
// set of lamps.
void LightBlinkAnimation::StartRendomeBlinkAnimation() {
    StartRoutine(Blink());
}

engine::Routine LightBlinkAnimation::Blink() {
    // Tested at the start of each round, so an emptied list ends the routine before an index is
    // drawn from it.
    while (!lamp.empty()) {
        LightOn();
        const engine::Ref<GameObject> one =
            lamp[size_t(engine::Random::Range(0, int(lamp.size()) - 1))];
        // The bound is drawn anew at each test: once 1/3, twice 4/9, three times 2/9.
        for (int i = 0; i < engine::Random::Range(1, 3); ++i) {
            // One blink takes 0.2 to 0.6 seconds and ends with the lamp lit.
            if (GameObject* go = one.get()) go->SetActive(true);
            co_await engine::WaitSeconds(engine::Random::Range(0.1f, 0.3f));
            if (GameObject* go = one.get()) go->SetActive(false);
            co_await engine::WaitSeconds(engine::Random::Range(0.1f, 0.3f));
            if (GameObject* go = one.get()) go->SetActive(true);
        }
        co_await engine::WaitSeconds(engine::Random::Range(0.5f, 3.0f));
    }
}

}  // namespace client::quillon
