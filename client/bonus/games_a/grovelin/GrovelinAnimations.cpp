/*
 * Holds the timed movements of the panda bonus, written as routines that advance a progress value
 * from 0 to 1 by frame time. An item grows out of its box to its end pose and then tells the game
 * manager to play the panda's reaction. The stars grow in a row, leave it one after another and
 * report their arrival through onStarArrived, which feeds the counter. Objects can disappear while
 * a routine waits, so references are looked up again after a wait.
 */
#include "client/bonus/games_a/grovelin/GrovelinAnimations.h"

#include <algorithm>

#include "client/bonus/games_a/grovelin/GrovelinGamePlayManager.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client::grovelin {

namespace {

using engine::GameObject;
using engine::Vec3;

float FrameTime() {
    return float(engine::Time::deltaTime());
}

}  // namespace

// ---- item ----

void BoxItem::OnItemAnimationPlay(const std::function<void()>& currentAction) {
    if (currentAction) currentAction();
}

void ItemAnimation::OnItemBoxOutAnimation(BoxItem* mainItem, engine::Transform* newStartPosition) {
    currentItem = mainItem;
    startPosition = newStartPosition;
    if (!mainItem) return;
    engine::Transform* item = mainItem->transform();
    if (newStartPosition) item->SetPosition(newStartPosition->position());
    startItemScale = mainItem->itemScale;
    // Scaled to nothing at the box, so the item is out of sight during the half second before
    // MoveToPanda starts to grow it.
    item->localScale = {0, 0, 0};
    if (const engine::Transform* end = mainItem->outScale.get()) {
        // Local coordinates, which MoveToPanda applies as the item's local position, so marker and
        // item need parents with the same frame. Without a marker the earlier end pose stays in
        // use.
        endPosition = end->LocalPosition();
        endScale = end->localScale;
        endRotation = end->worldRotationZ();
    }
    mainItem->OnItemAnimationPlay([this] { OnMoveAnimationToPanda(); });
}

void ItemAnimation::OnMoveAnimationToPanda() {
    StartRoutine(MoveToPanda());
}

engine::Routine ItemAnimation::MoveToPanda() {
    co_await engine::WaitSeconds(0.5);
    BoxItem* item = currentItem.get();
    if (!item) co_return;
    const Vec3 start = item->transform()->LocalPosition();
    const float startRotation = item->transform()->localEulerAngles.z;
    for (float t = 0; t < 1;) {
        // At the default scaleSpeed of 2 the way takes half a second. The last step can carry t
        // past 1, so the clamped c is what places the item exactly on its end pose.
        t += FrameTime() * scaleSpeed;
        const float c = std::clamp(t, 0.0f, 1.0f);
        if ((item = currentItem.get())) {
            engine::Transform* at = item->transform();
            at->localEulerAngles.z = startRotation + (endRotation - startRotation) * c;
            at->localScale = endScale * c;
            at->SetLocalPosition(start + (endPosition - start) * c);
        }
        if (t < 1) co_await engine::NextFrame{};
    }
    // This call also sets the flag that the manager's Reveal waits for, so it has to come even if
    // the item has vanished on the way.
    if (GamePlayManager* game = GamePlayManager::instance.get()) game->PlayPandaAnimation(true);
    co_await engine::WaitSeconds(pandaDelay);
    if ((item = currentItem.get())) item->gameObject()->SetActive(false);
}

// ---- stars ----

void StarClone::OnPsPlay() {
    if (engine::ParticleSystem* ps = inPs.get()) {
        ps->gameObject()->SetActive(true);
        ps->Play();
    }
}

float StarFeedBackAnimation::RowX(int i, int n) const {
    // Avoids dividing by n - 1 = 0 for a single star, and by a spacing of 0.
    if (n < 2 || starSpacing == 0) return 0;
    const float count = float(n);
    // For 3 stars at a spacing of 0.025, 3 / 0.025 = 120, so x is -120, 0 and 120, plus
    // setXOffset.
    return -count / starSpacing + float(i) / (count - 1) * (2 * count / starSpacing) + setXOffset;
}

void StarFeedBackAnimation::PlayStarAnimation(int StarCount) {
    StartRoutine(Stars(StarCount));
}

void StarFeedBackAnimation::StarReset() {
    for (auto& clone : starObject)
        if (StarClone* c = clone.get()) engine::Destroy(c->gameObject());
    starObject.clear();
}

engine::Routine StarFeedBackAnimation::Stars(int count) {
    StarReset();
    StarClone* templ = starTemplate.get();
    if (!templ) co_return;
    for (int i = 0; i < count; ++i) {
        GameObject* copy = engine::Instantiate(templ->gameObject(), gameObject());
        engine::Transform* at = copy->transform();
        at->SetPosition(transform()->position());
        at->localEulerAngles = transform()->localEulerAngles;
        at->localScale = {0, 0, 0};
        Vec3 local = at->LocalPosition();
        // A lone star stays in the middle and is not moved by setXOffset or setYOffset.
        if (count == 1) {
            local.x = 0;
        } else {
            local.x = RowX(i, count);
            local.y += setYOffset;
        }
        at->SetLocalPosition(local);
        copy->SetActive(true);
        starObject.emplace_back(copy->GetComponent<StarClone>());
    }
    // A copy of the list, because StarReset in another run can clear starObject while this routine
    // is waiting, which would break a loop over the member.
    const std::vector<engine::Ref<StarClone>> stars = starObject;
    for (const auto& clone : stars) {
        if (StarClone* c = clone.get()) c->OnPsPlay();
        for (float t = 0; t < 1;) {
            t += FrameTime() * scaleInSpeed;
            if (StarClone* c = clone.get())
                c->transform()->localScale = Vec3::One() * scaleCurve.Evaluate(t);
            co_await engine::NextFrame{};
        }
    }
    // The last star of the row leaves first. Flights overlap at the default speeds: one takes 1 /
    // 1.25 = 0.8 seconds, and the next star departs after 0.5.
    for (auto it = stars.rbegin(); it != stars.rend(); ++it) {
        StartRoutine(Flight(*it));
        co_await engine::WaitSeconds(starSpeed);
    }
    // With the 0.5 seconds waited after the last departure, the clones go about 1 second after it,
    // which leaves room for the 0.8 second flight. A flight slower than that loses its clone and
    // ends before its star is counted.
    co_await engine::WaitSeconds(0.5);
    StarReset();
}

engine::Routine StarFeedBackAnimation::Flight(engine::Ref<StarClone> clone) {
    StarClone* c = clone.get();
    if (!c) co_return;
    const Vec3 from = c->transform()->position();
    for (float t = 0; t < 1;) {
        t += FrameTime() * starMoveSpeed;
        if (!(c = clone.get())) co_return;
        // The target is read anew in each step, so the flight follows a counter that moves.
        const Vec3 target = endPosition ? endPosition->position() : from;
        const float k = std::clamp(speedCurve.Evaluate(t), 0.0f, 1.0f);
        // The spin speeds up on the way.
        c->transform()->localEulerAngles.z += t * 5;
        c->transform()->SetPosition(from + (target - from) * k +
                                    Vec3{moveXCurve.Evaluate(t), moveYCurve.Evaluate(t), 0});
        if (t < 1) co_await engine::NextFrame{};
    }
    if (onStarArrived) onStarArrived(1);
    if ((c = clone.get())) {
        c->OnPsPlay();
        // Hides the star's look but leaves the clone active, so the arrival burst can still play.
        if (GameObject* look = c->star.get()) look->SetActive(false);
    }
    StartRoutine(PulseCounter());
}

engine::Routine StarFeedBackAnimation::PulseCounter() {
    for (float t = 0; t < 1;) {
        t += FrameTime() * scaleInSpeed;
        // The icon's resting scale is taken as 0.8, and it is left at 0.8 times the curve's value
        // at the end.
        if (engine::Transform* icon = endPosition.get())
            icon->localScale = Vec3{0.8f, 0.8f, 1} * scaleCurve.Evaluate(t);
        co_await engine::NextFrame{};
    }
}

// ---- texts ----

void PandaFeedBackText::SetText(const std::string& line) {
    if (engine::Text* t = text.get()) t->SetText(line);
}

void PandaFeedBackText::PlayAnimation() {
    if (engine::Animation* a = anim.get()) a->Play(animationName);
}

// The string is ignored: the label must already hold its text, and that is what gets typed out.
void TextInstructionAnimation::OnPlayText(const std::string&, engine::Text* label) {
    StartRoutine(Reveal(label));
}

engine::Routine TextInstructionAnimation::Reveal(engine::Ref<engine::Text> label) {
    engine::Text* text = label.get();
    if (!text) co_return;
    text->maxVisibleCharacters = 0;
    const int n = text->characterCount();
    // A text of 20 characters takes 21 steps of textSpeed, about 0.63 seconds at the default.
    for (int k = 1; k <= n + 1; ++k) {
        if ((text = label.get())) text->maxVisibleCharacters = k;
        co_await engine::WaitSeconds(textSpeed);
    }
}

}  // namespace client::grovelin
