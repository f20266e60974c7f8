/*
 * Opens and closes screens built from templates, with each of the two controls tracking its newest
 * screen in its own cloneObjReff. Opening instantiates a template path and stores the result;
 * closing destroys whatever that reference holds. Callers reach a control through its static
 * instance, which Awake sets, so Awake has to run first.
 */
#include "client/core/ComingsoonControl.h"

#include "client/core/AudioManager.h"
#include "client/core/GlobalData.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/ui/Resources.h"

namespace client {

namespace {
void Play(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}
}  // namespace

void ComingsoonControl::Awake() {
    engine::Singleton::KeepFirstDestroyLater(instance, this);
}

void ComingsoonControl::OnCommingSoonScreenGenerate() {
    if (cloneObjReff) engine::Destroy(cloneObjReff.get());
    cloneObjReff = engine::Resources::Instantiate("CommonScreens/UI_ComingSoonCanvas");
    engine::Transcript::Emit("screen coming-soon");
    Play("COMING_SOON_POPUP");
}

void ComingsoonControl::OnCommonScreenDestroy() {
    if (cloneObjReff) engine::Destroy(cloneObjReff.get());
    Play(GlobalAudio::menuClose);
}

void CommonScreenControl::Awake() {
    // A later copy stops here and leaves its list alone. The first fills it with avatar_0 to
    // avatar_7, unless names were already set.
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    if (profilePicList.empty())
        for (int i = 0; i < kBuiltInAvatars; ++i)
            profilePicList.push_back("avatar_" + std::to_string(i));
}

void CommonScreenControl::OnCommonScreenGenerate(const std::string& cloneObj,
                                                 bool destroyPreviousPopup) {
    // With destroyPreviousPopup false the older screen stays open but is no longer tracked, so
    // OnCommonScreenDestroy then reaches only the newer one.
    if (cloneObjReff && destroyPreviousPopup) engine::Destroy(cloneObjReff.get());
    cloneObjReff = engine::Resources::Instantiate(cloneObj);
    if (cloneObjReff) engine::Transcript::Emit("screen open", {{"name", cloneObj}});
}

void CommonScreenControl::OnCommonScreenDestroy() {
    if (cloneObjReff) engine::Destroy(cloneObjReff.get());
}

// The object is not stored in cloneObjReff, so the caller must keep the pointer and hand it to
// OnVeriffScreenDestroy.
engine::GameObject* CommonScreenControl::OnVeriffPanel(const std::string& cloneObj) {
    return engine::Resources::Instantiate(cloneObj);
}

void CommonScreenControl::OnVeriffScreenDestroy(engine::GameObject* veriffObj) {
    if (veriffObj) engine::Destroy(veriffObj);
}

void CommonScreenControl::OpenShopView() {
    CommonScreenControl* screens = instance.get();
    if (!screens) return;
    // The reset clears both flags, so it must come before isShopActive is set.
    screens->OnShopOfferReset();
    screens->isShopActive = true;
    screens->OnCommonScreenGenerate(GlobalData::isGameInPortraitMode
                                        ? "CommonScreens/UI_ShopView_Portraits"
                                        : "CommonScreens/UI_ShopView",
                                    true);
}

}  // namespace client
