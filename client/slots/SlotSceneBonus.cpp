/*
 * Creates a slot scene's bonus loader and gives it the base game's objects as its
 * disableOnBonusLoad list. The list comes from component references that the controller holds,
 * each traced up to a direct child of the root. A reference still null at that moment is left out
 * silently, so the reels and panels must be built and linked first.
 */
#include <algorithm>
#include <vector>

#include "client/bonus/frame/BonusLoaderScene.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/SlotWinLineController.h"
#include "client/slots/SlotWinSymbolController.h"
#include "engine/render/SpriteRenderer.h"

namespace client {

namespace {

using engine::GameObject;

// The direct child of root that holds the component's object, or null.
GameObject* UnderRoot(GameObject* root, const engine::Component* component) {
    // With root > A > B and the component on B, the climb stops at A. A component on the root
    // itself, or outside it, ends as null.
    GameObject* go = component ? component->gameObject() : nullptr;
    while (go && go->parent() != root) go = go->parent();
    return go;
}

// The reel area and the panels, as the controller knows them.
std::vector<engine::Ref<GameObject>> BaseGameObjects(GameObject* root, SlotController* c) {
    const SlotWinLineController* lines = c->winLineController.get();
    const engine::Component* parts[] = {
        c->slotIconSetter.get(),
        c->translucentPanelSlotFrame.get(),
        lines,
        lines ? lines->paylineTxt.get() : nullptr,
        c->winSymbolController.get(),
        c->headerPanel.get(),
        c->footerPanel.get(),
    };
    std::vector<engine::Ref<GameObject>> objects;
    for (const engine::Component* part : parts) {
        GameObject* go = UnderRoot(root, part);
        // Two parts may sit under the same child of the root, which must then be listed once.
        if (go && std::find(objects.begin(), objects.end(), go) == objects.end())
            objects.emplace_back(go);
    }
    return objects;
}

}  // namespace

void BuildSlotBonusLoader(GameObject* root, SlotController* controller,
                          const std::string& gameCode) {
    BonusGameLoader* loader = BuildBonusLoader(root, gameCode);
    if (controller) loader->disableOnBonusLoad = BaseGameObjects(root, controller);
}

}  // namespace client
