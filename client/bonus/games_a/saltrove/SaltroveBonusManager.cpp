/*
 * Runs the bucket ring toss from setup to the closing call. Awake attaches the kit and the taps,
 * then Start reads the chances, shuffles the buckets and draws the item kinds. An accepted tap
 * takes its amount from the kit, records the bucket in clicked_ and starts the Toss routine, which
 * plays the timed animation and sends out the stars that add the amount to the label. tapCounter
 * indexes the drawn items and marks the last toss, while isAnimRunning keeps tosses from
 * overlapping. The last toss greys the remaining buckets and calls FinishGame.
 */
#include "client/bonus/games_a/saltrove/SaltroveBonusManager.h"

#include <algorithm>

#include "client/bonus/frame/BonusEffects.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client::saltrove {

namespace {

using engine::GameObject;

constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 1};

// Gives null for a null object as well as for one without an Image, so callers test only the
// result.
engine::Image* ImageOf(GameObject* go) {
    return go ? go->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void SaltroveBonusManager::Awake() {
    instance = this;
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
    // The callback receives the tapped object itself, not an index, so the reordering in
    // SuffleList leaves the bindings valid.
    BindTaps(bucketItemList, [this](GameObject* tapped) { OnBucketTap(tapped); });
}

void SaltroveBonusManager::Start() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    // Every toss shows a different item kind, so six tosses at most.
    const int holds = std::min(kItemKinds, int(bucketItemList.size()));
    // Must come before SuffleList, which draws as many item kinds as there are chances. With eight
    // buckets and six kinds, holds is 6.
    tapChnaces = kit->ReadServerData(holds).chances;
    totalToken = float(kit->data().total);
    SuffleList();
    total_.label = tokensText;
    total_.delay = 0.1f;
    total_.duration = 1;
    if (engine::Text* t = chancesText.get()) t->SetText(std::to_string(tapChnaces - tapCounter));
    if (engine::Text* t = tokensText.get()) t->SetText(GlobalUtils::F2(0));
    if (GameObject* msg = msgText.get())
        engine::Tween::Scale(msg->transform(), 1.1f, 1).SetLoops(-1, engine::LoopType::Yoyo);
    if (tapChnaces == 0) gameStarted = false;
    for (auto& bucket : bucketItemList) ScheduleShake(bucket);
}

void SaltroveBonusManager::ScheduleShake(engine::Ref<GameObject> bucket) {
    GameObject* go = bucket.get();
    if (!go) return;
    // One delayed call makes one shake and books the next, so each bucket keeps its own random
    // rhythm. The chain ends once the bucket is gone, clicked or greyed, and the id built from the
    // bucket lets OnBucketTap and GreyUntapped cancel a pending call.
    engine::Tween::DelayedCall(this, float(engine::Random::Range(1, 6)), [this, bucket] {
        GameObject* b = bucket.get();
        if (!b || IsClicked(b) || IsGreyed(b)) return;
        engine::Tween::ShakePosition(b->transform(), 0.3f, {0.05f, 0.05f, 0});
        ScheduleShake(bucket);
    }).SetId(engine::TweenId("BucketShake", go));
}

void SaltroveBonusManager::SuffleList() {
    const int count = int(bucketItemList.size());
    auto shuffleRange = [this](int from, int to) {
        for (int index = from; index < to; ++index)
            std::swap(bucketItemList[size_t(index)],
                      bucketItemList[size_t(engine::Random::Range(index, to - 1))]);
    };
    // The groups are shuffled separately, so a bucket from the front stays among the first
    // kFrontGroup entries. With eight buckets the ranges are 0 to 2 and 3 to 7; with three or
    // fewer the second is empty.
    shuffleRange(0, std::min(kFrontGroup, count));
    shuffleRange(std::min(kFrontGroup, count), count);
    for (int k = 0; k < count && k < int(transPositionList.size()); ++k) {
        GameObject* bucket = bucketItemList[size_t(k)].get();
        if (!bucket) continue;
        // Place and scale belong to slot k, whichever bucket was shuffled into it.
        bucket->transform()->SetLocalPosition(transPositionList[size_t(k)]);
        bucket->transform()->localScale = engine::Vec3::One() * (k < kFrontGroup ? 0.9f : 1.0f);
        // The tilt drawn here is the angle Toss later turns the flying ring to.
        if (GameObject* ringAt = bucket->Find("RingTrans"))
            ringAt->transform()->localEulerAngles = {
                0, 0, float(rotationArray[size_t(engine::Random::Range(0, 2))])};
    }
    // One item kind per toss, none twice.
    itemList = engine::Random::Distinct(0, kItemKinds - 1, tapChnaces);
    // Weights are listed in toss order, so entry n belongs to the item of toss n: kinds 4 and 0,
    // for example, give 2.0 and 3.5. bonusKit is used unchecked because Start returns early
    // without a kit.
    std::vector<float> weights;
    for (int kind : itemList) weights.push_back(multiplierIndex[size_t(kind)]);
    dividedTokens = bonusKit->DivideByWeights(weights);
}

bool SaltroveBonusManager::IsClicked(const GameObject* bucket) const {
    return std::find(clicked_.begin(), clicked_.end(), engine::Ref<GameObject>(bucket)) !=
           clicked_.end();
}

bool SaltroveBonusManager::IsGreyed(const GameObject* bucket) const {
    return std::find(greyed_.begin(), greyed_.end(), engine::Ref<GameObject>(bucket)) !=
           greyed_.end();
}

void SaltroveBonusManager::OnBucketTap(GameObject* bucket) {
    if (!gameStarted || !bucket || IsClicked(bucket) || isAnimRunning) return;
    if (tapCounter >= tapChnaces) return;
    BonusKit* kit = bonusKit.get();
    // Asked for only after the guards above, so a refused tap takes no amount. Without an amount
    // the tap ends here, before the bucket is recorded or a chance is counted.
    const std::optional<float> amount = kit ? kit->RevealNext() : std::nullopt;
    if (!amount) return;
    clicked_.emplace_back(bucket);
    // n is the zero-based toss number, taken before the increment. With three chances the first
    // tap gets n = 0, shows itemList[0] and leaves 2.
    const int n = tapCounter++;
    engine::Tween::Kill(engine::TweenId("BucketShake", bucket));
    if (GameObject* msg = msgText.get()) {
        if (auto* text = msg->GetComponent<engine::Text>())
            engine::Tween::Property(
                text, 0.0f, 0.5f, [](const engine::Text& t) { return t.color.a; },
                [](engine::Text& t, float a) { t.color.a = a; })
                .SetDelay(0.5f);
    }
    engine::Transcript::Emit(
        "bucket toss",
        {{"bucket", bucket->name},
         {"left", tapChnaces - tapCounter},
         {"item", engine::TranscriptValue::Quoted(itemAnimName[size_t(itemList[size_t(n)])])},
         {"amount", GlobalUtils::F2(*amount)}});
    StartRoutine(Toss(bucket, n, *amount));
}

engine::Routine SaltroveBonusManager::Toss(engine::Ref<GameObject> bucket, int n, float amount) {
    // Keeps taps out until the waits below have passed, about 2.3 seconds in all (0.4 + 0.3 + 0.3
    // + 0.3 + 1).
    isAnimRunning = true;
    RingObjectScript* ring = ringObject.get();
    GameObject* at = bucket ? bucket->Find("RingTrans") : nullptr;
    if (ring) {
        ring->EnableRingTrail();
        ring->StopringScaleAnim();
        ring->gameObject()->SetActive(true);
        if (at) {
            engine::Tween::Jump(ring->transform(), at->transform()->position(), 6, 1, 0.6f)
                .SetEase(engine::Ease::Linear);
            engine::Tween::Rotate(ring->transform(), at->transform()->localEulerAngles, 0.6f);
        }
    }
    if (GameObject* b = bucket.get())
        if (auto* target = b->GetComponent<BonusTapTarget>()) target->SetTappable(false);
    // The ring's jump lasts 0.6 s, so it is still in the air when this wait ends. The fade's own
    // 0.3 s delay makes the bucket start to dissolve at about 0.7 s, just after the landing.
    co_await engine::WaitSeconds(0.4);
    // The bucket dissolves; the item it hid grows out of it.
    if (engine::Image* art = ImageOf(bucket.get()))
        engine::Tween::Property(
            art, 0.0f, 0.7f, [](const engine::Image& i) { return i.color.a; },
            [](engine::Image& i, float a) { i.color.a = a; })
            .SetDelay(0.3f);
    // The ring is fetched again after a wait, since the object may be destroyed while the routine
    // is suspended.
    if ((ring = ringObject.get())) ring->FadeOutRing();
    co_await engine::WaitSeconds(0.3);
    if (GameObject* reward = bucket ? bucket->Find("RewardObject") : nullptr) {
        reward->SetActive(true);
        reward->transform()->localScale = {0, 0, 0};
        engine::Tween::Scale(reward->transform(), 1.0f, 1)
            .SetDelay(0.1f)
            .SetEase(engine::Ease::OutBack);
        if (auto* label = reward->GetComponentInChildren<engine::Text>(true))
            label->SetText(itemAnimName[size_t(itemList[size_t(n)])]);
    }
    if (engine::Text* t = chancesText.get()) t->SetText(std::to_string(tapChnaces - n - 1));
    co_await engine::WaitSeconds(0.3);
    if ((ring = ringObject.get())) ring->gameObject()->SetActive(false);
    co_await engine::WaitSeconds(0.3);
    StarFlight(bucket.get(), amount);
    if ((ring = ringObject.get())) {
        ring->transform()->localEulerAngles = {0, 0, 0};
        ring->gameObject()->SetActive(true);
        if (tapCounter < tapChnaces) ring->RingScaleAnim();
    }
    // OnBucketTap has already counted this toss, so the test holds within the last toss's own
    // routine.
    if (tapCounter >= tapChnaces) GreyUntapped();
    co_await engine::WaitSeconds(1);
    isAnimRunning = false;
    if (tapCounter >= tapChnaces) {
        if (GameObject* dark = blackBg.get()) dark->SetActive(true);
        FinishGame();
    }
}

void SaltroveBonusManager::StarFlight(GameObject* bucket, float amount) {
    GameObject* star = starObject.get();
    GameObject* target = starTargetPoint.get();
    if (!bucket || !star || !target) {
        // Without the objects for the flight the amount is added at once, so the total still
        // moves.
        total_.Add(this, amount);
        return;
    }
    // Five stars land; the toss's amount counts up once, with the first.
    auto counted = std::make_shared<bool>(false);
    for (int s = 0; s < kStarsPerToss; ++s) {
        GameObject* copy = engine::Instantiate(star, gameObject());
        copy->SetActive(true);
        copy->transform()->SetPosition(bucket->transform()->position());
        copy->transform()->localScale = engine::Vec3::One() * engine::Random::Range(0.4f, 1.0f);
        engine::Ref<GameObject> ref = copy;
        // Delay and flight take 0.5 s each, so the stars land about when the last one-second wait
        // in Toss ends.
        engine::Tween::Jump(copy->transform(), target->transform()->position(), 2, 1, 0.5f)
            .SetDelay(0.5f)
            .OnComplete([this, ref, counted, amount] {
                // Each of the five callbacks carries the full amount, so they share one flag;
                // without it a toss worth 2.00 would add 10.00.
                if (!*counted) {
                    *counted = true;
                    total_.Add(this, amount);
                }
                if (GameObject* go = ref.get()) engine::Destroy(go);
            });
    }
}

void SaltroveBonusManager::GreyUntapped() {
    for (auto& ref : bucketItemList) {
        GameObject* bucket = ref.get();
        if (!bucket || IsClicked(bucket)) continue;
        // Being listed here makes IsGreyed true, which also stops ScheduleShake from booking
        // another shake.
        greyed_.push_back(ref);
        engine::Tween::Kill(engine::TweenId("BucketShake", bucket));
        if (engine::Image* art = ImageOf(bucket)) art->color = kGrey;
        if (auto* target = bucket->GetComponent<BonusTapTarget>()) target->SetTappable(false);
    }
}

void SaltroveBonusManager::FinishGame() {
    // The flag lets only the first call reach the kit, and clearing it makes OnBucketTap refuse
    // further taps.
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

}  // namespace client::saltrove
