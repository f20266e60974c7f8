#include "client/lobby/LobbyScrollTween.h"

#include "client/lobby/TileManagerUpdate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace client {

using engine::GameObject;
using engine::RectTransform;
using engine::Ref;

void LobbyScrollTween::Start() {
    if (!parentTrans || !tileTemplate) return;
    for (size_t index = 0; index < mainTiles.size(); ++index) {
        GameObject* category = BuildCategoryTile(
            tileTemplate.get(), parentTrans.get(), index, mainTiles, buttonSprite, this,
            [this](Ref<GameObject> ref, bool isOn) { OnToggle(ref, isOn); });
        if (!category) continue;
        GameObject* container = category->Find("TileContiner");
        GameObject* picture = container ? container->Find("TileTemplate") : nullptr;
        if (!picture) continue;
        const std::vector<std::string>& pictures = index == 0   ? slotTiles
                                                   : index == 1 ? kenoTiles
                                                                : fishTiles;
        for (const std::string& sprite : pictures) {
            GameObject* copy = engine::Instantiate(picture, container);
            if (!copy) continue;
            copy->SetActive(true);
            // Categories past the third get blank copies.
            if (auto* image = copy->GetComponent<engine::Image>(); image && index <= 2)
                image->sprite = sprite;
        }
    }
}

void LobbyScrollTween::OnToggle(Ref<GameObject> category, bool isOn) {
    if (!category) return;
    if (GameObject* button = category->Find("ButtonContainer/Button"))
        button->transform()->localScale = isOn ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1};
    if (isOn)
        StartRoutine(Opening(category));
    else
        Closing(category);
}

RectTransform* LobbyScrollTween::Strip() const {
    return parentTrans ? parentTrans->rectTransform() : nullptr;
}

engine::TweenHandle LobbyScrollTween::AnchorStrip(float a) {
    RectTransform* strip = Strip();
    if (!strip) return {};
    Ref<RectTransform> ref(strip);
    engine::Tween::To(
        this, [ref] { return ref ? ref->pivot.x : 0.0f; },
        [ref](float v) {
            if (ref) ref->pivot.x = v;
        },
        a, anchorSetDelay);
    return engine::Tween::To(
        this, [ref] { return ref ? ref->anchorMin : engine::Vec2{}; },
        [ref](engine::Vec2 v) {
            if (ref) ref->anchorMin = ref->anchorMax = v;
        },
        engine::Vec2{a, 0.5f}, anchorSetDelay);
}

engine::Routine LobbyScrollTween::Opening(Ref<GameObject> category) {
    while (check) co_await engine::NextFrame();
    RectTransform* strip = Strip();
    RectTransform* container = TileManagerUpdate::ContainerOf(category.get());
    if (!category || !strip || !container) co_return;
    GameObject* viewport = parentTrans->parent();
    const float viewportWidth = viewport ? TileManagerUpdate::Width(viewport->rectTransform()) : 0;
    AnchorStrip(viewportWidth <
                        TileManagerUpdate::Width(strip) + TileManagerUpdate::Width(container)
                    ? 0.0f
                    : 0.5f);
    Ref<RectTransform> stripRef(strip);
    engine::Tween::SizeDelta(category->rectTransform(),
                             {container->rect().width, container->rect().height}, 0.4f)
        .SetDelay(anchorSetDelay)
        .OnUpdate([stripRef] {
            if (stripRef) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(stripRef.get());
        });
    check = true;
}

void LobbyScrollTween::Closing(Ref<GameObject> category) {
    if (!category) return;
    Ref<RectTransform> stripRef(Strip());
    engine::Tween::SizeDelta(category->rectTransform(), TileManagerUpdate::kClosedSize, 0.4f)
        .OnUpdate([stripRef] {
            if (stripRef) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(stripRef.get());
        })
        .OnComplete([self = Ref<LobbyScrollTween>(this), category, stripRef] {
            if (!self) return;
            LobbyScrollTween* me = self.get();
            RectTransform* container = TileManagerUpdate::ContainerOf(category.get());
            GameObject* viewport = me->parentTrans ? me->parentTrans->parent() : nullptr;
            const float viewportWidth =
                viewport ? TileManagerUpdate::Width(viewport->rectTransform()) : 0;
            const bool left = viewportWidth < TileManagerUpdate::Width(stripRef.get()) -
                                                  TileManagerUpdate::Width(container);
            me->AnchorStrip(left ? 0.0f : 0.5f).OnComplete([self] {
                if (self) self->check = false;
            });
        });
}

}  // namespace client
