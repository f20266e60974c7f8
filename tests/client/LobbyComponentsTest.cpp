// Components later screens host, on the virtual clock: the shop card's texts and buy checks,
// the avatar grid, the screenshot share and the play-with hint.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/account/ViewAvatarPanel.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/lobby/PlayWithTutorial.h"
#include "client/wallet/CaptureRectTransformAndShare.h"
#include "client/wallet/ShopProductDetailClass.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Share.h"
#include "engine/Transcript.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

// Fixture for tests of components that reach shared state through Classes::instance and
// CommonScreenControl::instance. The members below are constructed before SetUp runs and destroyed
// after TearDown, so both may use the engine.
class LobbyComponents : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // GlobalData is static and outlives a test, so it is reset on both sides: a run starts from
    // known flags, and a test that turns portrait mode on does not leak it into the next.
    void SetUp() override {
        GlobalData::Reset();
        auto* services = GameObject::Create("Services");
        engine::DontDestroyOnLoad(services);
        services->AddComponent<Classes>();
        services->AddComponent<CommonScreenControl>();
    }
    void TearDown() override {
        GlobalData::Reset();
        // The share tests point the persistent data path at a temporary directory and delete it at
        // their end. Without this reset a later test would still be using that path.
        engine::Application::ResetToDefaults();
    }
    engine::Text* TextUnder(GameObject* parent, const char* name) {
        return GameObject::CreateUI(name, parent)->AddComponent<engine::Text>();
    }
    // Declared before the engine so that it is destroyed after it: the capture is in place for the
    // engine's whole life.
    engine::TranscriptCapture capture;
    engine::Engine engine;
};

// ---- shop card ----

TEST(ShopCard, TheBuyGateFollowsTheIdentityRuleAndTheContact) {
    struct Case {
        bool kycRequired, contact, kycVerified;
        const char* dialog;
    };
    // The eight rows are every combination of the three flags. An empty dialog means the purchase
    // may go on. kycVerified matters only where kycRequired is set: {false, true, false} passes,
    // while {true, true, false} is stopped.
    const Case cases[] = {
        {true, true, true, ""},
        {true, true, false, "Please verify your KYC Information to proceed"},
        {true, false, true, "Please verify your Contact Information to proceed"},
        {true, false, false, "Please verify your KYC and Contact Information to proceed"},
        {false, true, false, ""},
        {false, true, true, ""},
        {false, false, true, "Please verify your Contact Information to proceed"},
        {false, false, false, "Please verify your Contact Information to proceed"},
    };
    // A failure prints the three flags run together, for example truetruefalse for the second row.
    for (const Case& c : cases)
        EXPECT_EQ(ShopProductDetailClass::BuyGate(c.kycRequired, c.contact, c.kycVerified),
                  c.dialog)
            << c.kycRequired << c.contact << c.kycVerified;
}

TEST_F(LobbyComponents, ADiscountedCardShowsTheBannerTheStruckPriceAndItsOwnPlace) {
    auto* card = GameObject::CreateUI("Card")->AddComponent<ShopProductDetailClass>();
    card->txtGameTokenValue = TextUnder(card->gameObject(), "Game");
    card->txtSweepTokenValue = TextUnder(card->gameObject(), "Sweep");
    // The amount text sits one level below this object. The checks look at this parent, so the
    // card has to switch the parent and not just the text. The buy button is built the same way,
    // and there it is the parent that moves.
    auto* struck = GameObject::CreateUI("Struck", card->gameObject());
    card->txtNoDiscountProductAmount = TextUnder(struck, "Amount");
    card->objectSaleBaner = GameObject::CreateUI("Banner", card->gameObject());
    auto* buy = GameObject::CreateUI("Buy", card->gameObject());
    card->txtBuyingAmount = TextUnder(buy, "Text");
    card->transformChipsPanel = GameObject::CreateUI("Chips", card->gameObject())->transform();

    // discountAmount is the price to pay, not the sum taken off: with 9.99 and 4.99 the button
    // asks for $4.99 and $9.99 is the struck price.
    ShopItemsModule::Response package;
    package.amount = 9.99;
    package.discountAmount = 4.99;
    package.gameToken = 10000;
    package.sweepToken = 2.5;
    card->SetData(package);
    EXPECT_EQ(card->txtBuyingAmount->text(), "Just For $4.99");
    EXPECT_EQ(card->txtNoDiscountProductAmount->text(), "$9.99");
    // Token amounts appear without grouping or padding: 10000 has no separator and 2.5 gets no
    // second decimal.
    EXPECT_EQ(card->txtGameTokenValue->text(), "10000");
    EXPECT_EQ(card->txtSweepTokenValue->text(), "2.5");
    EXPECT_TRUE(struck->activeSelf());
    EXPECT_TRUE(card->objectSaleBaner->activeSelf());
    EXPECT_FLOAT_EQ(buy->rectTransform()->anchoredPosition.y, -270);

    package.discountAmount = 0;
    // A discountAmount of 0 means no discount. The same card is filled again, so SetData must also
    // undo what the discounted package switched on, and the button moves back up by 25, from -270
    // to -245.
    card->SetData(package);
    EXPECT_EQ(card->txtBuyingAmount->text(), "Buy Now $9.99");
    EXPECT_FALSE(struck->activeSelf());
    EXPECT_FALSE(card->objectSaleBaner->activeSelf());
    EXPECT_FLOAT_EQ(buy->rectTransform()->anchoredPosition.y, -245);

    // The flag changes after the card was built and filled, so SetData has to read the orientation
    // on each call. In portrait the button's x is set as well.
    GlobalData::isGameInPortraitMode = true;
    package.discountAmount = 1;
    card->SetData(package);
    EXPECT_FLOAT_EQ(buy->rectTransform()->anchoredPosition.x, 350);
    EXPECT_FLOAT_EQ(buy->rectTransform()->anchoredPosition.y, -50);
}

TEST_F(LobbyComponents, AConfirmedEmailWithoutAPhoneCountsAsContact) {
    auto* card = GameObject::CreateUI("Card")->AddComponent<ShopProductDetailClass>();
    // The email flag is the one profile field this test sets; the rest keeps its defaults, which
    // do not stop the purchase at the identity rule.
    Classes::instance->playerProfRes.player.emailVerified = true;
    card->OpenPaymentOptionPanel();
    EXPECT_EQ(Count("shop card buy result=options"), 1u);
    Classes::instance->playerProfRes.player.emailVerified = false;
    // The same card is asked again after the flag is cleared, so the profile must be read at the
    // time of the call and not kept from the first one.
    card->OpenPaymentOptionPanel();
    EXPECT_EQ(Count("shop card buy result=blocked"), 1u);
}

// ---- avatar grid ----

struct AvatarRig {
    ViewAvatarPanel* panel;
    std::vector<engine::Toggle*> toggles;
    engine::ToggleGroup* group;
    // Needs Classes::instance, so a rig can be built only after the fixture's SetUp. The photo id
    // goes into the profile before the panel becomes active.
    explicit AvatarRig(const std::string& profilePhoto) {
        Classes::instance->playerProfRes.player.photoId = profilePhoto;
        auto* root = GameObject::CreateUI("AvatarPanel");
        // The panel stays inactive while its fields are filled in. Activating it at the end lets
        // the code that runs on enabling find the grid, the group and the picture already
        // assigned.
        root->SetActive(false);
        panel = root->AddComponent<ViewAvatarPanel>();
        auto* parent = GameObject::CreateUI("Avatars", root);
        group = parent->AddComponent<engine::ToggleGroup>();
        panel->avatarParent = parent;
        panel->tglGroup = group;
        for (int i = 0; i < 8; ++i) {
            auto* entry = GameObject::CreateUI("Avatar" + std::to_string(i), parent);
            auto* toggle = GameObject::CreateUI("Toggle", entry)->AddComponent<engine::Toggle>();
            toggle->group = group;
            toggles.push_back(toggle);
        }
        panel->proPic = GameObject::CreateUI("EditPic")->AddComponent<engine::Image>();
        // A material is set so that a test can tell that confirming a choice clears it.
        panel->proPic->material = std::make_shared<engine::Material>();
        root->SetActive(true);
    }
    // Returns the index of the one toggle that is on, -1 when none is, and -2 when several are.
    // With toggles 2 and 5 on, count reaches 2 and the result is -2, which matches no expected
    // index.
    int On() const {
        int on = -1, count = 0;
        for (size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i]->isOn()) on = int(i), ++count;
        return count > 1 ? -2 : on;
    }
};

TEST_F(LobbyComponents, AvatarMarksFollowTheProfilesPhoto) {
    struct Case {
        const char* photoId;
        int marked;
        bool allowsNone;
    };
    // The grid has indices 0 to 7. "2" is inside it, the second id is not a number, "12" lies past
    // the end and "-3" below the start. The group is expected to permit an all-off state exactly
    // when no avatar is marked.
    for (const Case& c : {Case{"2", 2, false}, Case{"f81d4fae-photo", -1, true},
                          Case{"12", -1, true}, Case{"-3", -1, true}}) {
        SCOPED_TRACE(c.photoId);
        // Rigs from earlier rounds stay in the engine, so On() looks at its own toggles and not at
        // all toggles in the scene.
        AvatarRig rig(c.photoId);
        rig.panel->SetAvatarCheckMark(nullptr);
        EXPECT_EQ(rig.On(), c.marked);
        EXPECT_EQ(rig.group->allowSwitchOff, c.allowsNone);
        EXPECT_EQ(rig.panel->updatePhotoId, c.marked);
    }
}

TEST_F(LobbyComponents, ConfirmingAnAvatarKeepsItsIdAndClosingForgetsAChoice) {
    AvatarRig rig("f81d4fae-photo");
    // Choosing takes two steps: OnAvatarSelection notes the pending index in updatePhotoId, and
    // AvatarSelected turns it into photoId, held as text, and into the picture shown.
    rig.panel->OnAvatarSelection(3);
    rig.panel->AvatarSelected();
    EXPECT_EQ(rig.panel->photoId, "3");
    EXPECT_EQ(rig.panel->proPic->sprite, CommonScreenControl::instance->profilePicList[3]);
    EXPECT_EQ(rig.panel->proPic->material, nullptr);
    EXPECT_EQ(Count("avatar choice id=3"), 1u);

    // This choice is never confirmed. Deactivating drops it to -1, and activating again brings
    // back 3. The profile began with an id that is not a number, so the 3 stems from the earlier
    // confirmation.
    rig.panel->OnAvatarSelection(5);
    rig.panel->gameObject()->SetActive(false);
    EXPECT_EQ(rig.panel->updatePhotoId, -1);
    rig.panel->gameObject()->SetActive(true);
    EXPECT_EQ(rig.panel->updatePhotoId, 3);
    EXPECT_EQ(rig.panel->photoId, "3");

    // Nothing chosen: only the material changes.
    AvatarRig none("4");
    // The profile's own avatar, 4, does not count as a choice, so photoId stays empty.
    none.panel->AvatarSelected();
    EXPECT_EQ(none.panel->photoId, "");
    EXPECT_EQ(none.panel->proPic->material, nullptr);
}

// ---- screenshot share ----

TEST_F(LobbyComponents, TheScreenshotIsTruncatedOverwrittenPrivateAndHidesTheCameraByArgument) {
    // The process id keeps test processes running side by side out of each other's directory;
    // remove_all clears what an earlier run with the same id may have left.
    const std::string data = testing::TempDir() + "/shot_" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data);
    engine::ScriptedShareSheet sheet;
    auto* root = GameObject::CreateUI("Capture");
    auto* capture = root->AddComponent<CaptureRectTransformAndShare>();
    capture->newCamera = GameObject::CreateUI("Camera", root);
    // The camera starts off, so finding it on after the first capture proves that the call
    // switched it.
    capture->newCamera->SetActive(false);
    auto* region = GameObject::CreateUI("Region", root);
    // 8.6 tells truncation from rounding: it must give 8, where rounding would give 9.
    region->rectTransform()->sizeDelta = {8.6f, 4.4f};
    capture->rectTransform = region->rectTransform();

    capture->TakeScreenShotAndShare("Look what I won", false);
    // The picture is taken and handed over on a later frame, so the engine has to run before the
    // request can be checked.
    engine.RunFor(0.1);
    ASSERT_EQ(sheet.requests().size(), 1u);
    EXPECT_EQ(sheet.requests()[0].width, 8);
    EXPECT_EQ(sheet.requests()[0].height, 4);
    EXPECT_TRUE(capture->newCamera->activeSelf());
    EXPECT_EQ(Count("share file=share-veloraslots.png width=8 height=4 text=\"Look what I won\""),
              1u);
    const std::string file = data + "/cache/share-veloraslots.png";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Answers the first share, so that none is pending when the second capture begins.
    sheet.Answer("completed", "mail");

    region->rectTransform()->sizeDelta = {3, 2};
    // This method takes no text, so the request is expected to carry the one from the previous
    // call. Its false leaves the camera off, whereas false in TakeScreenShotAndShare left it on.
    capture->TakeScreenShot(false);
    engine.RunFor(0.1);
    ASSERT_EQ(sheet.requests().size(), 2u);
    EXPECT_EQ(sheet.requests()[1].text, "Look what I won");
    EXPECT_EQ(sheet.requests()[1].filePath, file);
    EXPECT_FALSE(capture->newCamera->activeSelf());
    // st was filled before the second capture, so it still holds the size of the 8 by 4 picture;
    // the + 1 lets an equal size pass.
    EXPECT_LT(std::filesystem::file_size(file), st.st_size + 1);  // replaced, not appended
    std::filesystem::remove_all(data);
}

TEST_F(LobbyComponents, TheDesktopShareSheetWritesIntoTheOutboxAndReportsCompleted) {
    const std::string data = testing::TempDir() + "/outbox_" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the share sheet needs it.
    std::ofstream(data + "/pic.png") << "png";
    std::string result;
    // No scripted sheet exists in this test, so the built-in one answers. The callback writes to
    // result by reference, which therefore has to outlive the engine run below.
    engine::Share::Open({data + "/pic.png", "hello", "", 1, 1, ""},
                        [&](const std::string& r, const std::string&) { result = r; });
    EXPECT_EQ(result, "");  // delivered on a later frame
    engine.RunFor(0.1);
    EXPECT_EQ(result, "completed");
    EXPECT_TRUE(std::filesystem::exists(data + "/share-outbox/pic.png"));
    EXPECT_TRUE(std::filesystem::exists(data + "/share-outbox/pic.png.txt"));
    std::filesystem::remove_all(data);
}

// ---- play-with hint ----

struct HintRig {
    PlayWithTutorial* hint;
    explicit HintRig() {
        auto* root = GameObject::CreateUI("Hint");
        hint = root->AddComponent<PlayWithTutorial>();
        hint->GTButton = GameObject::CreateUI("GT", root);
        hint->STButton = GameObject::CreateUI("ST", root);
        hint->handIcon = GameObject::CreateUI("Hand", root);
        hint->HandImage = GameObject::CreateUI("HandImage", root)->AddComponent<engine::Image>();
        hint->rippleEffectImage =
            GameObject::CreateUI("Ripple", root)->AddComponent<engine::Image>();
        hint->playWithText = GameObject::CreateUI("Caption", root)->AddComponent<engine::Text>();
        // The caption must be in place before the first step, because the component takes the text
        // to type from here.
        hint->playWithText->SetText("PLAY WITH");
        // The caption has nine characters, so 0.9 s gives each of them 0.1 s.
        hint->timePlayWithText = 0.9f;
        hint->delayAfterTextAnim = 0.5f;
    }
};

TEST_F(LobbyComponents, TheHintTypesAlternatesAndPausesEveryThirdCycle) {
    HintRig rig;
    engine.Step(1.0 / 60);  // Start reads the caption
    rig.hint->EnableTutorial();
    rig.hint->EnableTutorial();  // one hint, not two
    // The first letter shows at once and the next one after 0.1 s: at 0.05 s there is one, at 0.15
    // s two. The green bar is the cursor; at 1.05 s typing is over and it has gone.
    engine.RunFor(0.05);
    EXPECT_EQ(rig.hint->playWithText->text(), "P<color=green>|</color>");
    engine.RunFor(0.1);
    EXPECT_EQ(rig.hint->playWithText->text(), "PL<color=green>|</color>");
    engine.RunFor(0.9);
    EXPECT_EQ(rig.hint->playWithText->text(), "PLAY WITH");
    // typing 0.9 + pause 0.5 + sequence 3.2 = 4.6 s a cycle
    engine.RunFor(9.2);
    // 10.25 s have passed, so two cycles (9.2 s) are complete and the third is 1.05 s old. One tap
    // has gone to each button, sweep first.
    EXPECT_EQ(Count("play-with hint tap button=sweep"), 1u);
    EXPECT_EQ(Count("play-with hint tap button=game"), 1u);
    const auto taps = Matching("play-with hint tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_NE(taps[0].find("sweep"), std::string::npos);
    // The third cycle waits its long pause (4 to 7 s) before typing.
    const float pause = rig.hint->delayTime;
    EXPECT_GE(pause, 4);
    EXPECT_LE(pause, 7);
    // 1.05 + pause - 1.3 ends 0.25 s before typing would start, so the full caption still stands
    // and no tap is added.
    engine.RunFor(pause - 1.3);
    EXPECT_EQ(rig.hint->playWithText->text(), "PLAY WITH");
    EXPECT_EQ(Count("play-with hint tap"), 2u);
    // This leads 4.75 s past the pause, just more than one 4.6 s cycle, so the next sweep tap has
    // happened.
    engine.RunFor(5);
    EXPECT_EQ(Count("play-with hint tap button=sweep"), 2u);
}

TEST_F(LobbyComponents, AnImmediateStopRestoresTheCaptionAndALaterStartStopsShortOfTheHand) {
    HintRig rig;
    engine.Step(1.0 / 60);
    rig.hint->EnableTutorial();
    // Stops in the middle of typing, with four letters out, so the caption really has to be
    // restored.
    engine.RunFor(0.35);
    rig.hint->DisableTutorial(true);
    EXPECT_EQ(rig.hint->playWithText->text(), "PLAY WITH");
    EXPECT_FALSE(rig.hint->handIcon->activeSelf());
    // Longer than one whole cycle: a sequence that survived the stop would have tapped by now.
    engine.RunFor(5);
    EXPECT_EQ(Count("play-with hint tap"), 0u);
    rig.hint->EnableTutorial();
    // Two cycles would fit into 10 s. None reaches a tap, because isDisableTutorial is still set
    // from the stop and EnableTutorial does not clear it.
    engine.RunFor(10);
    EXPECT_EQ(Count("play-with hint tap"), 0u);
    EXPECT_TRUE(rig.hint->isDisableTutorial);
}

}  // namespace
