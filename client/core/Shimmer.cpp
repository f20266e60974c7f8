/*
 * Makes a streak of light and sweeps it across the object in an endless loop. Start runs the
 * shared steps: GetShimmerObj creates and places the child, the variant's SetUpStreak and
 * SetStreakAlpha draw it, and a tween moves it.
 */
#include "client/core/Shimmer.h"

#include <cmath>
#include <numbers>

#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace client {

namespace {

constexpr float kMadeOffset = 1.5f;
constexpr int kStreakSortingOrder = 10;

}  // namespace

// The unit vector at the rotation angle: the default 125 degrees gives about (-0.57, 0.82, 0).
engine::Vec3 ShimmerBase::Right() const {
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    return {std::cos(radians), std::sin(radians), 0};
}

engine::GameObject* ShimmerBase::GetShimmerObj() {
    // The streak is made as a UI object only when its parent is one.
    engine::GameObject* streak = gameObject()->rectTransform()
                                     ? engine::GameObject::CreateUI("Shimmer", gameObject())
                                     : engine::GameObject::Create("Shimmer", gameObject());
    engine::Transform* t = streak->transform();
    t->SetLocalPosition({0, 0, 0});
    t->localScale = {spriteSize.x, spriteSize.y, 0};
    // Subtracting the object's own turn keeps the world angle fixed: on an object turned 30
    // degrees, the local angle is 95 and the streak still stands at 125.
    t->localEulerAngles = {0, 0, rotation - transform()->worldRotationZ()};
    t->SetPosition(t->position() + Right() * kMadeOffset);
    shimmer = streak;
    return streak;
}

void ShimmerBase::Start() {
    engine::GameObject* streak = GetShimmerObj();
    if (!SetUpStreak(streak)) return;
    SetStreakAlpha(streak, shimmerOpacity);
    engine::Transform* t = streak->transform();
    // Adds to the offset from GetShimmerObj, so by default the streak starts 1.5 + 1.5 = 3 units
    // out.
    t->SetPosition(t->position() + Right() * shimmerStartPos);
    // The end point is in the parent's local coordinates, by default about (0.86, -1.23, 0).
    engine::Tween::LocalMove(t, Right() * -shimmerEndPos, shimmerTime).SetLoops(-1).SetOwner(this);
}

bool ShimmerSpriteScript::SetUpStreak(engine::GameObject* streak) {
    auto* renderer = streak->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = shimmerSprite;
    renderer->sortingOrder = kStreakSortingOrder;
    return true;
}

void ShimmerSpriteScript::SetStreakAlpha(engine::GameObject* streak, float alpha) {
    if (auto* renderer = streak->GetComponent<engine::SpriteRenderer>()) renderer->color.a = alpha;
}

bool ShimmerUIScript::SetUpStreak(engine::GameObject* streak) {
    auto* image = streak->AddComponent<engine::Image>();
    image->sprite = shimmerSprite;
    image->raycastTarget = false;
    return true;
}

void ShimmerUIScript::SetStreakAlpha(engine::GameObject* streak, float alpha) {
    if (auto* image = streak->GetComponent<engine::Image>()) image->color.a = alpha;
}

}  // namespace client
