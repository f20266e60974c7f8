/*
 * Drives the core client services through engine time and checks the state they hold before and
 * after a fade, a load or an orientation delay. The fixture puts the screen and global data back
 * to defaults and starts the services anew for every test, and the tests then reach them through
 * static instances. The waits sit just short of or just past a delay in the client, so a changed
 * duration there means moving the waits here. One test covers the list of download keys and needs
 * no waiting.
 */
#include <gtest/gtest.h>

#include "client/compose/CoreServices.h"
#include "client/core/CheckInternet.h"
#include "client/core/DownloadFlagManager.h"
#include "client/core/GlobalData.h"
#include "client/core/OrientationManager.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/TileManager.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

using namespace client;
using engine::ScreenOrientation;

namespace {

class SceneSwitch : public ::testing::Test {
  protected:
    // Stored and global state is cleared before the services start, so that they come up without
    // anything an earlier test left. The two scenes have empty builders because the tests look at
    // the switch and not at what a scene contains.
    void SetUp() override {
        engine::Prefs::Close();
        engine::Screen::ResetToDefaults();
        GlobalData::Reset();
        StartCoreServices(ClientConfig{});
        engine::SceneManager::Register("Settings", [](engine::Scene&) {});
        engine::SceneManager::Register("Other", [](engine::Scene&) {});
    }
    void TearDown() override { engine::Screen::ResetToDefaults(); }
    engine::Engine engine;
};

TEST_F(SceneSwitch, OverlappingSwitchesKeepTheOverlayUntilTheLastFadesOut) {
    SceneLoader* loader = SceneLoader::instance.get();
    loader->OnNextScene("Settings");
    engine.RunFor(0.5);
    loader->OnNextScene("Settings");  // the same scene again: each switch ends with its own load
    // This point is 3.2 s after the first call and 2.7 s after the second, so one switch is over
    // and one is still counted. Hiding the overlay as soon as the first ended would uncover the
    // second.
    engine.RunFor(2.7);               // the first switch has faded out, the second not yet
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Settings");
    EXPECT_EQ(loader->sceneLoaderCallCounter, 1);
    EXPECT_TRUE(loader->canvasReff->enabled());
    // Now 3.3 s have passed since the second call, enough for it to end too.
    engine.RunFor(0.6);
    EXPECT_FALSE(loader->canvasReff->enabled());
    EXPECT_EQ(loader->sceneLoaderCallCounter, 0);
    EXPECT_EQ(loader->currentScene, "Settings");
}

TEST_F(SceneSwitch, ASwitchCutsOffAContentSwitchsFadeOut) {
    SceneLoader* loader = SceneLoader::instance.get();
    loader->canvasGroup->alpha = 0.6f;
    engine::Tween::Fade(loader->canvasGroup.get(), 0.0f, 1.5f).SetId("AddressbleSceneLoad");
    loader->OnNextScene("Other");
    engine.Step(0.016);
    EXPECT_FALSE(engine::Tween::IsTweening("AddressbleSceneLoad"));
    EXPECT_GE(loader->canvasGroup->alpha, 0.6f);  // fades in from where it was
}

TEST_F(SceneSwitch, DownloadFlagsRemoveOnlyEqualKeys) {
    DownloadFlagManager* flags = DownloadFlagManager::Instance.get();
    // "ABC" goes in twice and a single removal takes out both entries. The other two keys hold it
    // as a prefix and as a suffix, so matching on part of a key would drop them as well.
    for (const char* key : {"ABC", "ABCD", "XABC", "ABC"}) flags->AddAssetKey(key);
    EXPECT_TRUE(flags->IsInDownloading("ABC"));
    flags->RemoveAssetKey("ABC");
    EXPECT_FALSE(flags->IsInDownloading("ABC"));
    EXPECT_EQ(flags->assetLableName, (std::vector<std::string>{"ABCD", "XABC"}));
}

TEST_F(SceneSwitch, ChangingOrientationRestrictsRotationThenRestoresAutoRotation) {
    OrientationManager* orientation = OrientationManager::Instance.get();
    orientation->ChangeOrientation(ScreenOrientation::LandscapeRight);
    // A request for LandscapeRight settles on LandscapeLeft, and rotation to portrait stays off
    // until the delay below has passed.
    EXPECT_EQ(engine::Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(engine::Screen::autorotateToPortrait());
    engine.RunFor(2.1);
    EXPECT_EQ(engine::Screen::requestedOrientation(), ScreenOrientation::AutoRotation);

    orientation->ShowLoading(ScreenOrientation::PortraitUpsideDown, 0);
    EXPECT_EQ(engine::Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
    EXPECT_FALSE(engine::Screen::autorotateToLandscapeLeft());
    engine.RunFor(1.1);
    EXPECT_FLOAT_EQ(SceneLoader::instance->canvasScaler->matchWidthOrHeight, 1.0f);
    // This makes 5.1 s since ShowLoading, a longer hold than the 2.1 s that ChangeOrientation
    // needed above.
    engine.RunFor(4.0);
    EXPECT_EQ(engine::Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
}

TEST_F(SceneSwitch, TheRotatePromptWaitsPastItsFadeBeforeItWatchesTheDevice) {
    auto* lobby = engine::GameObject::CreateUI("Lobby");
    auto* tiles = lobby->AddComponent<TileManager>();
    auto* panel = engine::GameObject::CreateUI("ChangeOrientationPanel", lobby);
    panel->AddComponent<engine::CanvasGroup>()->alpha = 0;
    panel->SetActive(false);
    auto* image = engine::GameObject::CreateUI("Device", panel);
    image->transform()->localEulerAngles = {0, 0, 90};
    tiles->changeOrientationPanel = panel;
    tiles->changeOrientationImage = image;

    CheckInternet::instance->isInternetAvailable = true;
    engine::Device::SetPhysicalOrientation(engine::DeviceOrientation::Portrait);
    OrientationManager::Instance->ChangeScene();
    EXPECT_TRUE(panel->activeSelf());
    engine.RunFor(0.5);
    EXPECT_TRUE(panel->activeSelf());  // held upright already, but the fade does not look
    engine.RunFor(0.5);
    EXPECT_FALSE(panel->activeSelf());  // the turn looks, sees portrait, hands over
    EXPECT_EQ(engine::Screen::orientation(), ScreenOrientation::Portrait);
    // Neither SetUp nor TearDown sets the physical orientation, so the test itself leaves it at
    // landscape.
    engine::Device::SetPhysicalOrientation(engine::DeviceOrientation::LandscapeLeft);
}

}  // namespace
