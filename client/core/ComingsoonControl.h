#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace client {

// The coming-soon screen for content that is not offered yet.
class ComingsoonControl : public engine::Behaviour {
  public:
    static inline engine::Ref<ComingsoonControl> instance;
    engine::Ref<engine::GameObject> cloneObjReff;

    void OnCommingSoonScreenGenerate();
    void OnCommonScreenDestroy();

  protected:
    void Awake() override;
};

// Opens the shared full screens (settings, profile, shop, ...) one at a time.
class CommonScreenControl : public engine::Behaviour {
  public:
    static inline engine::Ref<CommonScreenControl> instance;
    engine::Ref<engine::GameObject> cloneObjReff;
    // The number of built-in avatars, and their pictures by sprite name.
    static constexpr int kBuiltInAvatars = 8;
    std::vector<std::string> profilePicList;
    bool isShopActive = false;
    bool isSpecialOfferActive = false;

    // `cloneObj` is a template path, e.g. "CommonScreens/UI_SettingCanvas".
    void OnCommonScreenGenerate(const std::string& cloneObj, bool destroyPreviousPopup);
    void OnCommonScreenDestroy();
    void OnShopOfferReset() { isShopActive = isSpecialOfferActive = false; }
    // The shop screen on its shop tab (not the special offers), replacing the current screen;
    // the portrait template in a portrait game.
    static void OpenShopView();
    engine::GameObject* OnVeriffPanel(const std::string& cloneObj);
    void OnVeriffScreenDestroy(engine::GameObject* veriffObj);

  protected:
    void Awake() override;
};

}  // namespace client
