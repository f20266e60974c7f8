/*
 * Turns pictures on a bonus canvas into tap targets and builds the roots, targets and effects that
 * bonus scenes start from. A press or release reaches the picture, and the target forwards one of
 * the two to onTap with its own object. Whether a target takes taps is held only in the picture's
 * raycastTarget flag.
 */
#include "client/bonus/frame/BonusTapTarget.h"

#include <cstdio>

#include "client/bonus/frame/BonusKit.h"
#include "engine/render/ParticleSystem.h"

namespace client {

namespace {

// Over the slot's own canvases and pop-ups, under the loader's transition.
constexpr int kBonusSortingOrder = 100;

}  // namespace

// Press and release test onRelease in opposite ways, so a full tap calls onTap once, not twice.
void BonusTapTarget::OnPointerDown(engine::PointerEventData&) {
    if (!onRelease && onTap) onTap(gameObject());
}

void BonusTapTarget::OnPointerUp(engine::PointerEventData&) {
    if (onRelease && onTap) onTap(gameObject());
}

void BonusTapTarget::SetTappable(bool tappable) {
    if (auto* picture = GetComponent<engine::Image>()) picture->raycastTarget = tappable;
}

// A target without a picture counts as not tappable, and SetTappable leaves it unchanged.
bool BonusTapTarget::tappable() const {
    const auto* picture = GetComponent<engine::Image>();
    return picture && picture->raycastTarget;
}

// Null entries and objects without a tap target are skipped. Binding again replaces the earlier
// callback.
void BindTaps(const std::vector<engine::Ref<engine::GameObject>>& targets,
              const std::function<void(engine::GameObject*)>& onTap) {
    for (const auto& ref : targets)
        if (engine::GameObject* go = ref.get())
            if (auto* target = go->GetComponent<BonusTapTarget>()) target->onTap = onTap;
}

namespace scene {

engine::GameObject* BonusRoot(const char* name, BonusKit** kit) {
    engine::GameObject* root = ScreenCanvas(name, kBonusSortingOrder);
    root->SetActive(false);
    BonusKit* added = root->AddComponent<BonusKit>();
    if (kit) *kit = added;
    return root;
}

BonusTapTarget* TapTarget(const std::string& name, engine::GameObject* parent, const char* sprite,
                          engine::Vec2 size, engine::Vec2 pos, bool onRelease) {
    engine::Image* picture = Picture(name.c_str(), parent, sprite, size, pos);
    picture->raycastTarget = true;
    auto* target = picture->gameObject()->AddComponent<BonusTapTarget>();
    target->onRelease = onRelease;
    return target;
}

engine::GameObject* Effect(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = UI(name, parent, {10, 10});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // With playOnAwake off, activating the object does not by itself start the burst; the game has
    // to play it.
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.5f;
    go->SetActive(false);
    return go;
}

}  // namespace scene

}  // namespace client
