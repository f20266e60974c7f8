/*
 * Provides the building steps that bonus game scenes share: a root with its background, finish
 * pop-ups, and clip players whose clip names and lengths are set from code. BonusScene comes
 * first, since it yields the root the pop-ups hang under and the kit that KitFinishPopup needs.
 */
#include "client/bonus/frame/BonusSceneBuilder.h"

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"

namespace client::scene {

engine::GameObject* BonusScene(const char* name, const char* background, BonusKit** kit,
                               const char* holder) {
    engine::GameObject* root = BonusRoot(name, kit);
    // The holder changes only where the picture goes; the root is returned either way.
    engine::GameObject* under = holder ? Stretch(engine::GameObject::CreateUI(holder, root)) : root;
    Picture("Background", under, background, {1920, 1080});
    return root;
}

BonusFinishPopup* KitFinishPopup(engine::GameObject* root, BonusKit& kit) {
    BonusFinishPopup* popup = BuildBonusFinishPopup(root, FinishPopupVariant::Canvas);
    // This link is the difference from NamedFinishPopup, which leaves the kit alone. A second call
    // for the same kit replaces the pop-up it points to.
    kit.finishPopup = popup->gameObject();
    return popup;
}

BonusFinishPopup* NamedFinishPopup(engine::GameObject* root, const char* name, const char* panel,
                                   const char* sound) {
    BonusFinishPopup* popup = BuildBonusFinishPopup(root, FinishPopupVariant::Canvas);
    popup->gameObject()->name = name;
    popup->panelName = panel;
    popup->popUpSoundName = sound;
    return popup;
}

engine::Animation* Clips(engine::GameObject* go, const std::vector<std::string>& clips,
                         float length) {
    auto* animation = go->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    for (const std::string& clip : clips) animation->AddClip(clip, length);
    return animation;
}

engine::SkeletonAnimation* Skeleton(engine::GameObject* go, const std::vector<std::string>& clips,
                                    float length) {
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    // A name listed twice just sets the same length again.
    for (const std::string& clip : clips) skeleton->clipLengths[clip] = length;
    return skeleton;
}

}  // namespace client::scene
