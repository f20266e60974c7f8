// The lobby end to end against the local game server: header and currency, the notice after
// a kick-out, the category tiles, content downloads across lobby visits, the currency choice,
// launches and their failures, the reduced client, and the profile canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/account/LoginViewControl.h"
#include "client/account/ViewAvatarPanel.h"
#include "client/account/ViewEditProfileCanvas.h"
#include "client/compose/SplashScene.h"
#include "client/core/AddressableManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/CheckInternet.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/DownloadFlagManager.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/CurrencyPlaySelectionPopup.h"
#include "client/lobby/GameLaunch.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "client/lobby/PlayerProfileManager.h"
#include "client/lobby/PreloadAddressables.h"
#include "client/lobby/TileManager.h"
#include "devserver/Server.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Toggle.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;
using test_support::Shown;
using test_support::TextAt;

namespace {

// Both prefixes end in a slash so that a tile or category name can be appended directly.
// "TileContiner" is spelled the way the scene objects are named; lookups compare the text as it
// stands, so changing it here alone makes them find nothing.
constexpr const char* kStrip = "LobbyCanvas/Viewport/Strip/";
constexpr const char* kSlots = "LobbyCanvas/Viewport/Strip/Slot/TileContiner/";
constexpr const char* kHorns = "Horns of Plenty";

// One launch as a chain saw it.
struct ChainCall {
    // The order of these three fields matters: the recorders fill the struct by position with {id,
    // jackpot, currency}, the order in which a chain receives its arguments.
    std::string gameId;
    bool containsJackPot = false;
    std::string currency;
};

// Fixture for one client against one local server. A test usually goes Store, EnterLobby,
// OpenCategory, Download, Play, and then reads either live objects or the transcript through Seen,
// Count and Matching, which come from the base class. The transcript in `lines` grows until it is
// cleared, so a test that expects the same line twice must clear it or count.
class Lobby : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The launch chains are static and shared by all tests in the process, so each test starts
    // with them empty. The server has to be up before StartClient hands it to the client services.
    void SetUp() override {
        GameLaunch::slotChain = {};
        GameLaunch::kenoChain = {};
        server.Start();
    }
    // The engine stops first, while the server and the data directory still exist. The chains are
    // emptied because a recorder holds a reference to a vector local to the test body, which is
    // gone by now.
    void TearDown() override {
        StopClient();
        GameLaunch::slotChain = {};
        GameLaunch::kenoChain = {};
    }

    // Opens and closes the preferences itself, so call it only while no client runs: before
    // EnterLobby, or after NewInstall. The client then finds the value as one left by an earlier
    // run.
    void Store(const std::string& key, const std::string& value) {
        engine::Prefs::Open(dir.path() + "/prefs.db");
        engine::Prefs::SetString(key, value);
        engine::Prefs::Close();
    }

    // The next run as on a new install, the content cache kept.
    void NewInstall() {
        // Has to come before the files are removed, because it closes the preferences database
        // they belong to.
        StopClient();
        // GlobalData lives outside the engine and would carry over. EnterLobby waits for a
        // positive game token balance, and one left from the previous run would end that wait
        // before the new sign-in had answered.
        GlobalData::Reset();
        // SQLite keeps its write-ahead log and shared-memory index beside the database under these
        // suffixes. All three go together so that an old log never meets a new database. Removing
        // a file that does not exist only returns false, which covers the first call of a test.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(dir.path() + "/prefs.db" + suffix);
        // Old transcript lines would satisfy Seen at once and spoil the counts of the next run.
        lines.clear();
    }

    void StartClient() {
        // Assigning over a live engine would build the new one before destroying the old, so a
        // second run within a test must pass through StopClient first, as NewInstall does.
        engine = std::make_unique<engine::Engine>();
        test_support::StartClientServices(server, dir.path());
        // Read once per start, so a test that wants the tutorial sets showTutorial before it calls
        // EnterLobby.
        if (!showTutorial) test_support::StoreLobbyTutorialDone();
        // Scenes are loaded by name, so both are registered before the first load. The lobby is
        // reached later through the splash scene's sign-in.
        RegisterSplashScene();
        RegisterLobbyScene();
        engine::SceneManager::LoadScene("SplashScene");
    }
    void StopClient() {
        // Makes repeated calls harmless: NewInstall may run before any client has started, and
        // TearDown may follow a StopClient.
        if (!engine) return;
        engine::Prefs::Close();
        engine.reset();
    }

    // Gives back what RunUntil reports, so callers assert it to tell a condition that was met from
    // a wait that ran out. The limit is in seconds; content downloads pass 60 instead of the
    // default.
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine->RunUntil(done, limit);
    }

    // Signs the demo player in at the login canvas; `beforeLobby` runs once the sign-in chain
    // has the balances, while the scene switch still fades in.
    bool EnterLobby(const std::function<void()>& beforeLobby = {}) {
        StartClient();
        if (!Run(
                [] { return LoginViewControl::instance && LoginViewControl::instance->IsShown(); }))
            return false;
        LoginViewControl::instance->emailInput->TypeText(devserver::kDemoEmail);
        LoginViewControl::instance->passwordInput->TypeText(devserver::kDemoPassword);
        if (!engine::EventSystem::ClickPath("LoginCanvas/Panel/LoginButton")) return false;
        // A positive balance is the sign that the sign-in chain has the profile. A scripted
        // profile must therefore carry more than zero game tokens, or this wait runs out; that is
        // why the scripts below use amounts such as 5 and 1.
        if (!Run([] { return GlobalData::GameToken() > 0; })) return false;
        // Calling an empty std::function throws, and most tests pass no hook.
        if (beforeLobby) beforeLobby();
        // With nullptr as the previous lobby, the first one to appear counts as new.
        return WaitForLobby(nullptr);
    }

    // The lobby after `previous` is up and its scene switch has faded away.
    bool WaitForLobby(const LobbyManager* previous) {
        // `previous` is only compared and never dereferenced, because the scene switch destroys
        // that object. The instance may be null between two lobbies, hence the test for it before
        // started().
        return Run([previous] {
            LobbyManager* lobby = LobbyManager::instance.get();
            return lobby && lobby != previous && lobby->started() && SceneLoader::instance &&
                   !SceneLoader::instance->canvasReff->enabled();
        });
    }
    bool ReloadLobby() {
        // Taken before the switch begins. The old lobby is still up and started for a while
        // afterwards, and without this pointer the wait could end on it.
        const LobbyManager* previous = LobbyManager::instance.get();
        SceneLoader::instance->OnNextScene("LobbyScene");
        return WaitForLobby(previous);
    }

    // False means that no control at the path took the tap; some tests expect exactly that.
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    bool OpenCategory(const std::string& name) {
        if (!Click(kStrip + name + "/Toggle")) return false;
        // Gives the open drawer time to close and the new one to widen. A closed drawer lets no
        // tap through to its tiles, so taps on them belong after this wait.
        engine->RunFor(2);
        return true;
    }
    // Looks the tile up afresh on each call, because every lobby builds its own tiles and a
    // pointer kept across ReloadLobby is stale. Gives null when the object or its component is
    // missing, and covers the Slot category only.
    static PreloadAddressables* Tile(const std::string& name) {
        GameObject* tile = GameObject::FindInScenes(kSlots + name);
        return tile ? tile->GetComponent<PreloadAddressables>() : nullptr;
    }
    // Needs the Slot drawer open. The wait is on the game's "tile ready" line, so if that line is
    // already in the transcript from an earlier download, the call returns at once.
    bool Download(const std::string& name) {
        if (!Click(kSlots + name + "/DownloadButton")) return false;
        // Copied before the wait, so the condition checked on each frame does not depend on the
        // tile still existing.
        const std::string code = Tile(name)->gameCode;
        return Run([&] { return Seen("tile ready game=" + code); }, 60);
    }
    // Taps the play control and lets the tap animation end.
    bool Play(const std::string& name) {
        if (!Click(kSlots + name + "/Play")) return false;
        engine->RunFor(0.3);
        return true;
    }

    // `calls` is held by reference and must outlive the last launch of the test. With giveUp the
    // chain ends the launch itself through Fail; without it the chain only records, and the launch
    // goes on to whatever the scene load brings.
    void RecordSlotChain(std::vector<ChainCall>& calls, bool giveUp) {
        GameLaunch::slotChain = [&calls, giveUp](const std::string& id, bool jackpot,
                                                 const std::string& currency) {
            // Recorded before Fail, so a launch that gives up still counts as one that reached the
            // chain.
            calls.push_back({id, jackpot, currency});
            if (giveUp) GameLaunch::Fail("the test chain gives up");
        };
    }
    // Tells whether the popup's tap blocker is on. A popup that does not exist counts as not
    // blocking.
    static bool Blocked() {
        auto* popup = CurrencyPlaySelectionPopup::Instance.get();
        return popup && popup->preventHit && popup->preventHit->activeSelf();
    }

    bool showTutorial = false;
    devserver::Server server;  // outlives the engine, whose teardown closes its connections
    engine::TranscriptCapture transcript;
    std::unique_ptr<engine::Engine> engine;
    // Members are destroyed in reverse order, so the directory goes first. TearDown has by then
    // closed the preferences and dropped the engine that use it.
    test_support::TempDataDir dir{"lobby"};
};

// ---- header and currency ----

TEST_F(Lobby, TheHeaderShowsBothBalancesAndHighlightsTheStoredCurrency) {
    // Alpha 1 marks the chosen currency and 0.5 the other one. With nothing stored the header
    // highlights game tokens too, so only the toast tells the first case from the second.
    const struct {
        const char* stored;  // nullptr: no currency chosen yet
        float gameAlpha, sweepAlpha;
        const char* toast;
    } cases[] = {
        {nullptr, 1, 0.5f, nullptr},
        {"GAME_TOKEN", 1, 0.5f, "Selected currency is GAME TOKEN."},
        {"SWEEP_TOKEN", 0.5f, 1, "Selected currency is SWEEP TOKEN."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        NewInstall();
        // Has to sit between NewInstall, which deletes the database, and EnterLobby, which starts
        // the client that reads it.
        if (c.stored) Store(LobbyManager::kCurrencyKey, c.stored);
        ASSERT_TRUE(EnterLobby());
        engine->RunFor(2);
        LobbyManager* lobby = LobbyManager::instance.get();
        EXPECT_EQ(lobby->playerName->plainText(), "Demo Player");
        EXPECT_EQ(lobby->gameToken->plainText(), "10000.00");
        EXPECT_EQ(lobby->sweepsToken->plainText(), "25.00");
        EXPECT_FLOAT_EQ(lobby->gameTokenCG->alpha, c.gameAlpha);
        EXPECT_FLOAT_EQ(lobby->sweepTokenCG->alpha, c.sweepAlpha);
        // The shimmer goes with the highlight: it is on only when sweep tokens are the chosen
        // currency.
        EXPECT_EQ(lobby->sweepShimmer->activeSelf(), c.sweepAlpha == 1);
        EXPECT_TRUE(Seen("lobby header name=\"Demo Player\" game=10000.00 sweep=25.00"));
        // The first lobby of the run reminds the player of a stored currency, and only then.
        EXPECT_EQ(Count("toast "), c.toast ? 1u : 0u);
        if (c.toast) EXPECT_TRUE(Seen(std::string("toast text=\"") + c.toast + "\""));
        // Leaves only the second lobby's lines for the count below. The reload happens within the
        // same run, so a stored currency must stay silent this time.
        lines.clear();
        ASSERT_TRUE(ReloadLobby());
        engine->RunFor(2);
        EXPECT_EQ(Count("toast "), 0u);
    }
}

TEST_F(Lobby, ACurrencyTapStoresItAndTapsDuringTheToastOnlyComplain) {
    ASSERT_TRUE(EnterLobby());
    EXPECT_FALSE(engine::Prefs::HasKey(LobbyManager::kCurrencyKey));
    ASSERT_TRUE(Click("LobbyCanvas/Header/SweepTokens"));
    // No time passes between the tap and this check, so the choice must be written by the tap
    // itself and not at the end of the toast.
    EXPECT_EQ(engine::Prefs::GetString(LobbyManager::kCurrencyKey), "SWEEP_TOKEN");
    EXPECT_TRUE(Seen("toast text=\"Selected currency is SWEEP TOKEN.\""));
    engine->RunFor(1);
    EXPECT_FLOAT_EQ(LobbyManager::instance->sweepTokenCG->alpha, 1);
    // One second after the tap the toast stands at its shown position, which the next tap relies
    // on.
    EXPECT_FLOAT_EQ(LobbyManager::instance->notificationObj->rectTransform()->anchoredPosition.y,
                    -115);
    lines.clear();
    ASSERT_TRUE(Click("LobbyCanvas/Header/GameTokens"));  // the toast is still up
    EXPECT_TRUE(Seen("sound name=WRONG_TAP"));
    EXPECT_EQ(engine::Prefs::GetString(LobbyManager::kCurrencyKey), "SWEEP_TOKEN");
    // Together with the second above this makes 3.1 s since the tap, by which time the toast has
    // gone and taps count again.
    engine->RunFor(2.1);
    EXPECT_FALSE(LobbyManager::instance->notificationObj->activeSelf());
    ASSERT_TRUE(Click("LobbyCanvas/Header/SweepTokens"));  // already chosen
    // Two in all since the transcript was cleared: one for the tap during the toast, one for
    // tapping the currency already in use.
    EXPECT_EQ(Count("sound name=WRONG_TAP"), 2u);
    // Works straight after the refused tap, which shows that a refusal puts up no toast of its own
    // to block the next choice.
    ASSERT_TRUE(Click("LobbyCanvas/Header/GameTokens"));
    EXPECT_EQ(engine::Prefs::GetString(LobbyManager::kCurrencyKey), "GAME_TOKEN");
    EXPECT_FLOAT_EQ(LobbyManager::instance->gameTokenCG->alpha, 1);
}

TEST_F(Lobby, TheInactivityNoticeShowsOnceAfterAGamesKickOut) {
    ASSERT_TRUE(EnterLobby());
    EXPECT_FALSE(CommonUIDialogBox::Current());
    // Set while the first lobby is still up, because only a lobby that is starting looks at the
    // flag.
    GlobalData::SetPlayerKickoutFromSlotGame(true);  // what a game's idle expiry leaves
    ASSERT_TRUE(ReloadLobby());
    auto shown = CommonUIDialogBox::Current();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "");
    EXPECT_EQ(shown->message, "Due to inactivity, you have been disconnected from the game.");
    EXPECT_EQ(shown->button, "OK");
    // The flag is already cleared while the dialog is still open, so the notice cannot return even
    // if the button is never pressed.
    EXPECT_FALSE(GlobalData::PlayerKickoutFromSlotGame());
    CommonUIDialogBox::PressButton();
    engine->RunFor(1);
    ASSERT_TRUE(ReloadLobby());
    EXPECT_FALSE(CommonUIDialogBox::Current());
    // The transcript is not cleared in this test, so the count spans all three lobbies.
    EXPECT_EQ(Count("Due to inactivity"), 1u);
}

// Three answers separate an explicit false from a missing and from a null value. Only the first
// may lock; the other two must be treated as an ordinary profile.
TEST_F(Lobby, OnlyAnExplicitInactiveFlagLocksTheAccount) {
    const struct {
        const char* name;
        const char* player;
        bool locks;
    } cases[] = {
        {"active false", R"({"firstName":"Locked","active":false})", true},
        {"no active flag", R"({"firstName":"Quiet"})", false},
        {"active null", R"({"firstName":"Null","active":null})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        const std::string path = "player/v1/player/profile";
        // Scripted answers are used up in order. This one takes the sign-in's place in the queue
        // and leaves the server's usual reply, with 10000 game tokens, so that the next script
        // meets the lobby's fetch.
        server.Script(path, devserver::ScriptedAnswer(0));  // the sign-in chain's own fetch
        server.Script(path, {200, std::string(R"({"player":)") + c.player +
                                      R"(,"statistics":{"currentTokens":{"gameTokens":5}}})"});
        ASSERT_TRUE(EnterLobby());
        // Time for the lobby's own profile fetch to be answered.
        engine->RunFor(0.5);
        if (!c.locks) {
            EXPECT_FALSE(CommonUIDialogBox::Current());
            EXPECT_FALSE(engine::Prefs::GetString("REFRESH_TOKEN").empty());
            // The scripted 5 replaces the sign-in's 10000. This also proves the reply has arrived,
            // so the missing dialog above is not merely one that is late.
            EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 5);  // taken as the fresh profile
            continue;
        }
        auto shown = CommonUIDialogBox::Current();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title, "OOPS!!");
        EXPECT_EQ(shown->message, "The administrator has locked your account");
        EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));  // wiped before the dialog
        EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 10000);      // the locked reply is not taken
        // The button leads back to the splash scene with the login canvas, since the refresh token
        // needed for a silent sign-in is gone.
        CommonUIDialogBox::PressButton();
        EXPECT_TRUE(Run([] {
            return engine::SceneManager::GetActiveScene()->name == "SplashScene" &&
                   LoginViewControl::instance && LoginViewControl::instance->IsShown();
        }));
    }
}

// ---- tiles ----

TEST_F(Lobby, EachCategoryGetsOneTilePerGameOfItsList) {
    ASSERT_TRUE(EnterLobby());
    // Reads the tile names in child order, which is the order on screen. A missing container gives
    // an empty list, so the comparison fails with a readable difference instead of a crash.
    auto names = [](const std::string& category) {
        std::vector<std::string> out;
        GameObject* container = GameObject::FindInScenes(kStrip + category + "/TileContiner");
        for (int i = 0; container && i < container->childCount(); ++i)
            out.push_back(container->GetChild(i)->name);
        return out;
    };
    // The slot list holds the fish games too; the ones not playable come last.
    EXPECT_EQ(names("Slot"),
              (std::vector<std::string>{
                  kHorns,     "Royal Jammer", "Plover Park", "Dragon Wheel Quest", "Zen Lucky",
                  "Vaultrix", "Brimvale",     "Saltrove",    "Ringmora",           "Meadowick",
                  "Deepmaw",  "Hivora",       "Quillon",     "Grovelin",           "Lumfest",
                  "Pawmont",  "Fruzzle",      "Howlridge",   "Railcoin",           "Glintmere",
                  "Fangmoor", "Lanternis",    "Oraclyn",     "Sombrita",           "Sandglyph",
                  "Opulenza", "Yulemark",     "Lassoria",    "Kickblaze",          "Andorak",
                  "Arenox",   "Tzolkan",      "Contrabo",    "Cloverkin",          "Calavra",
                  "Tuskan",   "Ocean King",   "Fish Hunter"}));
    EXPECT_EQ(names("Keno"), std::vector<std::string>{"Keno Aloha"});
    EXPECT_EQ(names("Fish"), std::vector<std::string>{"Fish Name"});
    // The 38 matches the list above: seven rows of five names and three more.
    EXPECT_TRUE(Seen("lobby tiles category=Slot games=38"));

    // Fish Hunter sits in the Slot drawer but carries the category FISH, so a tile takes its
    // category from the game's record and not from the drawer that holds it.
    const struct {
        const char* path;
        const char* code;
        bool jackpot, portrait, playable;
        const char* category;
    } cases[] = {
        {"Slot/TileContiner/Horns of Plenty", "HRNS", true, false, true, "SLOT"},
        {"Slot/TileContiner/Plover Park", "PLOV", false, true, true, "SLOT"},
        {"Slot/TileContiner/Fish Hunter", "FSHR", true, false, false, "FISH"},
        {"Keno/TileContiner/Keno Aloha", "KNOA", true, false, true, "KENO"},
        {"Fish/TileContiner/Fish Name", "OB", false, false, false, "FISH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* go = GameObject::FindInScenes(kStrip + std::string(c.path));
        // Stops the test here, as the lines below dereference the object.
        ASSERT_NE(go, nullptr);
        auto* tile = go->GetComponent<PreloadAddressables>();
        EXPECT_EQ(tile->gameCode, c.code);
        EXPECT_EQ(tile->containsJackPot, c.jackpot);
        EXPECT_EQ(tile->isPortraitGame, c.portrait);
        EXPECT_EQ(tile->isPlayable, c.playable);
        EXPECT_EQ(tile->gameCategory, c.category);
        // The banner and the download button exclude each other. Nothing has been downloaded in
        // this run, so each playable tile still offers its download.
        EXPECT_EQ(tile->commingSoonBanner->activeSelf(), !c.playable);
        EXPECT_EQ(tile->downloadBtn->activeSelf(), c.playable);
    }
    // Every game with a tile animation in the content shows it; the placeholder has none.
    EXPECT_EQ(GameObject::FindInScenes(kSlots + std::string(kHorns) + "/bg/GameAnimation")
                  ->GetComponent<engine::Image>()
                  ->sprite,
              "GameIcon/HRNS");
    GameObject* fish =
        GameObject::FindInScenes(std::string(kStrip) + "Fish/TileContiner/Fish Name");
    // Without an animation the tile hides that object and shows the picture of its first child
    // instead.
    EXPECT_FALSE(fish->Find("bg/GameAnimation")->activeSelf());
    EXPECT_TRUE(fish->GetChild(0)->GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(Tile(kHorns)->sizeTxt->plainText(),
              PreloadAddressables::SizeToString(Tile(kHorns)->downloadSize));
}

TEST_F(Lobby, OddGameRecordsKeepTheirPlaceButOnlyPlainOnesPlay) {
    // The records arrive as Shut, Open, Odd and must end up as Open, Odd, Shut: the record marked
    // not playable goes last and the rest keep their order.
    server.Script("engine/v1/game/list",
                  {200, R"([{"id":"g-1","code":"SHUT","name":"Shut","gameCategory":"SLOT",
                             "playable":false,"containsJackPot":true},
                            {"id":"g-2","code":"OPEN","name":"Open","gameCategory":"SLOT",
                             "playable":true,"containsJackPot":null},
                            {"id":"g-3","code":"../etc","name":"Odd","gameCategory":"SLOT",
                             "playable":true}])"});
    ASSERT_TRUE(EnterLobby());
    GameObject* container = GameObject::FindInScenes(std::string(kStrip) + "Slot/TileContiner");
    ASSERT_EQ(container->childCount(), 3);
    EXPECT_EQ(container->GetChild(0)->name, "Open");
    // Odd is not playable in the end, yet it stays ahead of Shut. The order follows the playable
    // flag of the record, while its code, which is no plain name, turns off only the tile.
    EXPECT_EQ(container->GetChild(1)->name, "Odd");
    EXPECT_EQ(container->GetChild(2)->name, "Shut");
    EXPECT_FALSE(Tile("Open")->containsJackPot);  // no value: the tile keeps its own
    EXPECT_TRUE(Tile("Open")->isPlayable);
    EXPECT_FALSE(Tile("Odd")->isPlayable);
    EXPECT_TRUE(Tile("Odd")->commingSoonBanner->activeSelf());
    // No tile animation for these codes: the coming-soon picture, still playable.
    EXPECT_TRUE(Tile("Open")->gameObject()->GetChild(0)->GetComponent<engine::Image>()->enabled());
}

TEST_F(Lobby, AGameListLongerThanTheBoundIsRefusedWithTheErrorDialog) {
    std::string list = "[";
    // The loop runs up to and including kMaxGames, which makes one record more than the bound.
    // Game 0 becomes id "g-0" and code "G0", and a comma precedes every record but the first.
    for (size_t i = 0; i <= GameList::kMaxGames; ++i)
        list += std::string(i ? "," : "") + R"({"id":"g-)" + std::to_string(i) + R"(","code":"G)" +
                std::to_string(i) + R"(","name":"Game","gameCategory":"SLOT","playable":true})";
    server.Script("engine/v1/game/list", {200, list + "]"});
    // Signs in by hand, because EnterLobby would go on to wait for a lobby that never comes.
    StartClient();
    ASSERT_TRUE(
        Run([] { return LoginViewControl::instance && LoginViewControl::instance->IsShown(); }));
    LoginViewControl::instance->emailInput->TypeText(devserver::kDemoEmail);
    LoginViewControl::instance->passwordInput->TypeText(devserver::kDemoPassword);
    ASSERT_TRUE(engine::EventSystem::ClickPath("LoginCanvas/Panel/LoginButton"));
    ASSERT_TRUE(Run([] { return CommonUIDialogBox::Current().has_value(); }));
    EXPECT_EQ(test_support::DialogText(),
              "OOPS!! We have encountered a server error.Please try again later.");
    // Leaves time for any further step of the chain to show itself before its absence is checked.
    engine->RunFor(2.0);
    // The list is refused as a whole and not cut to the allowed length.
    EXPECT_TRUE(Classes::instance->gameListRes.empty());
    // The sign-in chain ends there: no lobby is built from it.
    EXPECT_TRUE(test_support::RequestsTo(server, "keno/v1/game/list").empty());
    EXPECT_FALSE(LobbyManager::instance);
}

TEST_F(Lobby, OpeningACategoryWaitsForTheOpenOneToClose) {
    ASSERT_TRUE(EnterLobby());
    GameObject* slot = GameObject::FindInScenes(std::string(kStrip) + "Slot");
    GameObject* keno = GameObject::FindInScenes(std::string(kStrip) + "Keno");
    auto* drawer = GameObject::FindInScenes(std::string(kStrip) + "Slot/TileContiner")
                       ->GetComponent<engine::CanvasGroup>();
    // The category starts closed; its tiles exist all the same, but they must not catch taps meant
    // for the strip.
    EXPECT_FALSE(drawer->blocksRaycasts);  // closed, the drawer's tiles take no tap
    ASSERT_TRUE(OpenCategory("Slot"));
    EXPECT_TRUE(drawer->blocksRaycasts);
    // 490 is the width of a closed category. The open width depends on the content, so tests only
    // ask for more than 490.
    const float open = slot->rectTransform()->sizeDelta.x;
    EXPECT_GT(open, 490);
    EXPECT_EQ(GlobalData::lobbyLastOpenSection, "Slot");
    // A bare Click instead of OpenCategory, whose two-second wait would skip the frames this test
    // has to watch.
    ASSERT_TRUE(Click(std::string(kStrip) + "Keno/Toggle"));
    bool kenoWidenedEarly = false;
    // 180 frames of a sixtieth of a second cover three seconds, enough for one drawer to close and
    // the other to open.
    for (int frame = 0; frame < 180; ++frame) {
        engine->Step(1.0 / 60);
        // Both being wider than closed in the same frame means that the second one started too
        // early.
        if (keno->rectTransform()->sizeDelta.x > 490 && slot->rectTransform()->sizeDelta.x > 490)
            kenoWidenedEarly = true;
    }
    EXPECT_FALSE(kenoWidenedEarly);
    EXPECT_FLOAT_EQ(slot->rectTransform()->sizeDelta.x, 490);
    EXPECT_GT(keno->rectTransform()->sizeDelta.x, 490);
    EXPECT_EQ(GlobalData::lobbyLastOpenSection, "Keno");
    // Back in the lobby later in the run, the category opened last opens again.
    ASSERT_TRUE(ReloadLobby());
    engine->RunFor(2);
    // Looked up again because the earlier pointer belongs to the lobby that has been replaced.
    keno = GameObject::FindInScenes(std::string(kStrip) + "Keno");
    EXPECT_GT(keno->rectTransform()->sizeDelta.x, 490);
    EXPECT_TRUE(GameObject::FindInScenes(std::string(kStrip) + "Keno/TileContiner")
                    ->GetComponent<engine::CanvasGroup>()
                    ->blocksRaycasts);
}

TEST_F(Lobby, TheInformationButtonShowsTheGamesTextIfItHasOne) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    // The tap itself succeeds; the button takes it and simply opens nothing.
    ASSERT_TRUE(Click(kSlots + std::string("Royal Jammer/InfoButton")));  // no text for it
    EXPECT_FALSE(Shown("LobbyCanvas/TileInfoPanel"));
    ASSERT_TRUE(Click(kSlots + std::string(kHorns) + "/InfoButton"));
    EXPECT_TRUE(Shown("LobbyCanvas/TileInfoPanel"));
    EXPECT_EQ(TextAt("LobbyCanvas/TileInfoPanel/Panel/Text"),
              "Horns of Plenty\nFive reels, wins left to right, with a jackpot.");
    TileManager::Instance->tileInfoPanel->Close();  // ignored while it opens
    // Lets the opening animation end. The panel still being there proves that the early Close was
    // dropped and not merely put off, and from here on the close button works.
    engine->RunFor(0.6);
    EXPECT_TRUE(Shown("LobbyCanvas/TileInfoPanel"));
    ASSERT_TRUE(Click("LobbyCanvas/TileInfoPanel/Panel/CloseButton"));
    engine->RunFor(0.6);
    EXPECT_FALSE(Shown("LobbyCanvas/TileInfoPanel"));
}

// ---- content downloads ----

TEST_F(Lobby, ADownloadShowsItsProgressAndThenThePlayControl) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    // This pointer holds until the reload near the end of the test; after that the tile is looked
    // up again.
    PreloadAddressables* tile = Tile(kHorns);
    EXPECT_GT(tile->downloadSize, 0);
    EXPECT_FALSE(tile->play->gameObject()->activeSelf());
    ASSERT_TRUE(Click(kSlots + std::string(kHorns) + "/DownloadButton"));
    EXPECT_TRUE(tile->loadingBase->gameObject()->activeSelf());
    EXPECT_FALSE(tile->downloadBtn->activeSelf());
    // The tile's cover darkens to 0.8 during a download and returns to 0 when one fails.
    EXPECT_FLOAT_EQ(tile->bgClick->color.a, 0.8f);
    EXPECT_TRUE(Run([] { return DownloadFlagManager::Instance->IsInDownloading("HRNS"); }));
    ASSERT_TRUE(Run([&] { return Seen("tile ready game=HRNS"); }, 60));

    std::vector<int> percents;
    for (const auto& line : Matching("download progress game=HRNS")) {
        // The offset 6 is the length of text=" so the substring starts at the first digit.
        // std::stoi reads the leading digits and ignores what follows them.
        const size_t at = line.find("text=\"") + 6;
        percents.push_back(std::stoi(line.substr(at)));
    }
    ASSERT_GE(percents.size(), 3u) << "the pieces land a few at a time";
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    // Equal neighbours are allowed, so a percentage may be reported twice but may never fall.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_TRUE(tile->play->gameObject()->activeSelf());
    EXPECT_FALSE(tile->bgClick->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(tile->loadingBar->fillAmount(), 1);
    EXPECT_EQ(tile->sizeTxt->plainText(), "");
    EXPECT_FALSE(DownloadFlagManager::Instance->IsInDownloading("HRNS"));

    // On the device now: the next lobby shows the play control at once.
    ASSERT_TRUE(ReloadLobby());
    EXPECT_TRUE(Tile(kHorns)->play->gameObject()->activeSelf());
    EXPECT_FALSE(Tile(kHorns)->downloadBtn->activeSelf());
}

TEST_F(Lobby, AFailedDownloadStaysListedAndTheNextLobbyRetriesAtOnce) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    // At least three pieces are needed so that the one at index 1 is neither the first nor the
    // last: the download then fails after it has begun and before it could end.
    const auto pieces = AddressableManager::instance->content().Locate("RJMR");
    ASSERT_GT(pieces.size(), 2u);
    // One scripted answer fails one request. The retry in the next lobby gets the real piece.
    server.Script("content/" + pieces[1].sha256, {404, "{}"});
    ASSERT_TRUE(Click(kSlots + std::string("Royal Jammer/DownloadButton")));
    ASSERT_TRUE(Run([&] { return Seen("download failed game=RJMR"); }, 60));
    PreloadAddressables* tile = Tile("Royal Jammer");
    EXPECT_TRUE(tile->downloadBtn->activeSelf());
    EXPECT_FALSE(tile->loadingBase->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(tile->loadingBar->fillAmount(), 0);
    EXPECT_FLOAT_EQ(tile->bgClick->color.a, 0);
    // The entry stays after the failure on purpose of the retry below: it is what sends the next
    // lobby's tile straight into the download.
    EXPECT_TRUE(DownloadFlagManager::Instance->IsInDownloading("RJMR"));

    // The lines of the first lobby would satisfy the checks on progress, so they have to go before
    // the reload.
    lines.clear();
    ASSERT_TRUE(ReloadLobby());
    ASSERT_TRUE(Run([&] { return Seen("tile ready game=RJMR"); }, 60));
    // The new tile went straight to the download, without asking for the size first.
    EXPECT_TRUE(Seen("download progress game=RJMR"));
    EXPECT_FALSE(Seen("tile content game=RJMR"));
    EXPECT_FALSE(DownloadFlagManager::Instance->IsInDownloading("RJMR"));
}

TEST_F(Lobby, ACatalogueThatFailedAtStartIsFetchedAgainOnATapWithBackOff) {
    const std::string catalogue = "content/catalog.json";
    // Exactly two failures are queued. The third request for the catalogue gets the real one,
    // which is how the test ends.
    server.Script(catalogue, {500, "{}"});  // the start's fetch
    server.Script(catalogue, {500, "{}"});  // the first tap's
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    ASSERT_FALSE(AddressableManager::instance->content().IsReady());
    EXPECT_EQ(test_support::CountRequests(server, catalogue), 1u);
    // Without this wait the tap would fall into the first back-off and send no request, and the
    // count of 2 below would not be reached.
    engine->RunFor(2.5);  // past the first wait
    const std::string button = kSlots + std::string(kHorns) + "/DownloadButton";
    const char* failed = "download failed game=HRNS";
    const std::string said = "OOPS!! Something went wrong. Please try again later.";

    // The tap asks for the catalogue again; it fails once more, and the tap says so.
    ASSERT_TRUE(Click(button));
    ASSERT_TRUE(Run([&] { return Seen(failed); }));
    EXPECT_EQ(test_support::CountRequests(server, catalogue), 2u);
    EXPECT_EQ(test_support::DialogText(), said);
    EXPECT_TRUE(Tile(kHorns)->downloadBtn->activeSelf());
    // Closed so that the dialog text read after the next tap can only come from that tap.
    CommonUIDialogBox::Close();

    // A tap at once waits out the longer back-off: no request, but still a dialog.
    ASSERT_TRUE(Click(button));
    // Waits for the second failure line. Seen would be satisfied by the first one, which is still
    // in the transcript.
    ASSERT_TRUE(Run([&] { return Count(failed) == 2; }));
    EXPECT_EQ(test_support::CountRequests(server, catalogue), 2u);
    EXPECT_EQ(test_support::DialogText(), said);
    CommonUIDialogBox::Close();

    // Once it is over, the next tap fetches the catalogue and the download goes through.
    engine->RunFor(4.5);
    ASSERT_TRUE(Download(kHorns));
    // The requests add up as one at the start, one for the first tap, none for the tap during the
    // back-off and one for the last tap.
    EXPECT_EQ(test_support::CountRequests(server, catalogue), 3u);
    EXPECT_TRUE(AddressableManager::instance->content().IsReady());
    EXPECT_TRUE(Tile(kHorns)->play->gameObject()->activeSelf());
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
}

TEST_F(Lobby, AnOutageInTheLobbyIsProbedByOneLoopThatBacksOff) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    const std::string probe = "common/v1/app-version/public";
    // Counts the requests since the last ClearRequests. The probe goes to the same path each time,
    // so this number is the number of probes.
    auto probes = [&] { return test_support::CountRequests(server, probe); };
    // Tiles do not probe on their own.
    server.ClearRequests();
    ASSERT_TRUE(ReloadLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    EXPECT_EQ(probes(), 0u);

    // The server is down for the probe; twenty waiters share the one loop.
    for (int i = 0; i < 100; ++i) server.Script(probe, {500, "down"});
    for (int i = 0; i < 20; ++i) CheckInternet::instance->CheckInternetByCourutine();
    engine->RunFor(60);
    const size_t firstMinute = probes();
    engine->RunFor(60);
    const size_t secondMinute = probes() - firstMinute;
    EXPECT_GE(firstMinute, 5u);
    // Twenty separate loops would send twenty requests with their first probes alone, so this
    // bound fails unless the waiters share one.
    EXPECT_LE(firstMinute, 16u);
    // At one probe every 5 s a minute holds 12, or 13 when probes fall on both of its ends.
    EXPECT_LE(secondMinute, 13u);  // every 5 s at most
    // The first minute holds the short waits from before the back-off reached its longest, so it
    // must have more.
    EXPECT_LT(secondMinute, firstMinute);
    EXPECT_TRUE(CheckInternet::instance->conCanvas->enabled());

    // When the server is back, the next probe ends the outage for everyone.
    server.ClearScripts();
    // The limit of 10 s leaves room for the longest gap of 5 s plus the answer.
    ASSERT_TRUE(Run([] { return CheckInternet::instance->IsInternetOn(); }, 10));
    EXPECT_FALSE(CheckInternet::instance->conCanvas->enabled());
    EXPECT_FALSE(CheckInternet::instance->Probing());
}

TEST_F(Lobby, LeavingTheLobbyDuringADownloadShowsTheRingOnReturn) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    std::string scene;
    // Picks the hash of the scene piece, since content is requested by hash and the delay has to
    // be scripted for that address.
    for (const auto& piece : AddressableManager::instance->content().Locate("DWQ"))
        if (piece.key == "DWQScene") scene = piece.sha256;
    ASSERT_FALSE(scene.empty());
    server.Script("content/" + scene, devserver::ScriptedAnswer::Delayed(2500));
    ASSERT_TRUE(Click(kSlots + std::string("Dragon Wheel Quest/DownloadButton")));
    ASSERT_TRUE(Run([] { return DownloadFlagManager::Instance->IsInDownloading("DWQ"); }));
    const LobbyManager* before = LobbyManager::instance.get();
    // Called directly, because ReloadLobby waits through RunUntil while here the frames are
    // stepped one by one.
    SceneLoader::instance->OnNextScene("LobbyScene");
    // Game time goes on while the slow piece is still on its way.
    for (int frame = 0; frame < 600 && LobbyManager::instance.get() == before; ++frame)
        engine->Step(1.0 / 60);
    // Half a second of frames for the new lobby to settle. The exact state of the slow piece does
    // not matter, only that it is still outstanding.
    for (int frame = 0; frame < 30; ++frame) engine->Step(1.0 / 60);
    ASSERT_NE(LobbyManager::instance.get(), before);
    // The entry outlives the lobby in which the tap was made. It is what lets the new tile show
    // the ring instead of its download button.
    EXPECT_TRUE(DownloadFlagManager::Instance->IsInDownloading("DWQ"));
    PreloadAddressables* tile = Tile("Dragon Wheel Quest");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->loadingBase->gameObject()->activeSelf());
    EXPECT_FALSE(tile->downloadBtn->activeSelf());
    ASSERT_TRUE(Run([&] { return Seen("tile ready game=DWQ"); }, 60));
    EXPECT_TRUE(Tile("Dragon Wheel Quest")->play->gameObject()->activeSelf());
}

// ---- launch ----

TEST_F(Lobby, TheCurrencyIsAskedOnceThenRemembered) {
    std::vector<ChainCall> calls;
    // Giving up ends each launch in the lobby, so the same tile can be played a second time.
    RecordSlotChain(calls, true);
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    ASSERT_TRUE(Download(kHorns));
    ASSERT_TRUE(Play(kHorns));
    EXPECT_TRUE(Seen("currency popup game=HRNS"));
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(GlobalData::IsFreshLaunch());
    // The launch stops at the question: the chain must not run before a currency is known.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(Click("CurrencyPopupCanvas/Popup/SweepTokenButton"));
    ASSERT_TRUE(Run([&] { return !calls.empty(); }));
    EXPECT_EQ(calls[0].gameId, "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e01");
    EXPECT_TRUE(calls[0].containsJackPot);
    EXPECT_EQ(calls[0].currency, "SWEEP_TOKEN");
    EXPECT_EQ(engine::Prefs::GetString(LobbyManager::kCurrencyKey), "SWEEP_TOKEN");
    EXPECT_TRUE(Seen("scene preload name=HRNS"));
    engine->RunFor(1);
    EXPECT_FALSE(Blocked());

    // Removes the first launch's popup line, so that its absence below speaks for the second
    // launch only.
    lines.clear();
    ASSERT_TRUE(Play(kHorns));
    ASSERT_TRUE(Run([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls[1].currency, "SWEEP_TOKEN");
    EXPECT_FALSE(Seen("currency popup"));
    EXPECT_EQ(GlobalData::SelectedTokenType(), SlotGameTokenType::SWEEP_TOKEN);
}

TEST_F(Lobby, ALaunchThatFailsAnywhereLeavesTheLobbyUsable) {
    // In the second case the chain records and does nothing more, and the launch fails because no
    // scene named HRNS is registered in this test. The third has the same missing scene, but the
    // chain gives up first and its reason is the one reported.
    const struct {
        const char* name;
        bool chain;
        bool giveUp;
        const char* reason;
    } cases[] = {
        {"no chain in this build", false, false, "no initialisation chain for SLOT games"},
        {"the game scene cannot load", true, false, "the game scene HRNS could not be loaded"},
        {"the chain gives up", true, true, "the test chain gives up"},
    };
    // With a currency stored no popup stands between the tap and the launch.
    Store(LobbyManager::kCurrencyKey, "GAME_TOKEN");
    std::vector<ChainCall> calls;
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    ASSERT_TRUE(Download(kHorns));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        lines.clear();
        if (c.chain)
            RecordSlotChain(calls, c.giveUp);
        else
            GameLaunch::slotChain = {};
        // All cases play from the same lobby, so each one also proves that the failure before it
        // left the tile usable.
        ASSERT_TRUE(Play(kHorns));
        ASSERT_TRUE(Run([&] { return Seen("launch failed"); }, 10));
        // The pattern leaves out the closing quote, so text after the given reason does not
        // matter.
        EXPECT_TRUE(Seen(std::string("launch failed reason=\"") + c.reason));
        // Seen searches for a regular expression: ".*" skips the fields between the game and its
        // category.
        EXPECT_TRUE(Seen("launch game=HRNS .*category=SLOT currency=GAME_TOKEN jackpot=true"));
        EXPECT_EQ(calls.size(), c.chain ? 1u : 0u);
        engine->RunFor(1);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(ApiLoader::IsShown());
        // The handle of the preloaded scene must be dropped on failure, or the next launch would
        // find one that belongs to the last.
        EXPECT_FALSE(AddressableManager::instance->handle);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "LobbyScene");
    }
}

TEST_F(Lobby, AChainThatFinishesOpensTheGameScene) {
    Store(LobbyManager::kCurrencyKey, "GAME_TOKEN");
    // Stands in for a chain that succeeds: it takes down the loading overlay and then lets the
    // preloaded scene open.
    GameLaunch::slotChain = [](const std::string&, bool, const std::string&) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        AddressableManager::instance->Load();
    };
    // EnterLobby creates the engine itself, so the hook is the place to register the game's scene:
    // the engine exists by then and no launch has begun.
    ASSERT_TRUE(EnterLobby([] {
        engine::SceneManager::Register("HRNS", [](engine::Scene&) { GameObject::Create("Reels"); });
    }));
    ASSERT_TRUE(OpenCategory("Slot"));
    ASSERT_TRUE(Download(kHorns));
    ASSERT_TRUE(Play(kHorns));
    ASSERT_TRUE(Run([] { return engine::SceneManager::GetActiveScene()->name == "HRNS"; }, 10));
    EXPECT_NE(GameObject::FindInScenes("Reels"), nullptr);
    EXPECT_FALSE(Seen("launch failed"));
}

TEST_F(Lobby, KenoGamesLaunchWithoutAJackpotFlag) {
    Store(LobbyManager::kCurrencyKey, "GAME_TOKEN");
    std::vector<ChainCall> calls;
    GameLaunch::kenoChain = [&calls](const std::string& id, bool jackpot, const std::string& c) {
        // The currency parameter is named c here; the position in the braces is what puts it into
        // the right field.
        calls.push_back({id, jackpot, c});
        GameLaunch::Fail("done");
    };
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Keno"));
    // Written out in full because Tile, Download and Play work on the Slot category only.
    const std::string tile = std::string(kStrip) + "Keno/TileContiner/Keno Aloha/";
    ASSERT_TRUE(Click(tile + "DownloadButton"));
    ASSERT_TRUE(Run([&] { return Seen("tile ready game=KNOA"); }, 60));
    ASSERT_TRUE(Click(tile + "Play"));
    ASSERT_TRUE(Run([&] { return !calls.empty(); }));
    // The same game's tile has its jackpot flag set, so the false here comes from the way keno
    // games are launched.
    EXPECT_FALSE(calls[0].containsJackPot);  // the tile says true
    EXPECT_EQ(calls[0].currency, "GAME_TOKEN");
}

TEST_F(Lobby, APortraitGameIsHandedToTheOrientationManager) {
    // A stored currency keeps the popup away, and sweep tokens show that the choice is carried
    // over and not a default.
    Store(LobbyManager::kCurrencyKey, "SWEEP_TOKEN");
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenCategory("Slot"));
    ASSERT_TRUE(Download("Plover Park"));
    ASSERT_TRUE(Play("Plover Park"));
    engine->RunFor(0.5);
    // The tap blocker has to be off by the time the orientation manager takes over.
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(Seen("currency popup"));
    EXPECT_TRUE(GlobalData::isGameInPortraitMode);
    EXPECT_EQ(GlobalData::SelectedTokenType(), SlotGameTokenType::SWEEP_TOKEN);
    EXPECT_TRUE(Seen("scene preload name=PLOV"));
}

// ---- the reduced client ----

TEST_F(Lobby, TheReducedClientHidesSweepTokensAndPlaysWithGameTokens) {
    std::vector<ChainCall> calls;
    RecordSlotChain(calls, true);
    // The switch is made after sign-in and before the lobby is built, because the header decides
    // on its sweep token display as it comes up.
    ASSERT_TRUE(EnterLobby([] { GlobalData::isIosSeletion = false; }));
    EXPECT_FALSE(Shown("LobbyCanvas/Header/SweepTokens"));
    EXPECT_TRUE(Shown("LobbyCanvas/Header/GameTokens"));
    // Both taps land, which Click confirms, yet neither may store a currency, raise a toast or
    // open a screen.
    ASSERT_TRUE(Click("LobbyCanvas/Header/GameTokens"));
    ASSERT_TRUE(Click("LobbyCanvas/Header/ProfileButton"));
    engine->RunFor(1);
    EXPECT_FALSE(engine::Prefs::HasKey(LobbyManager::kCurrencyKey));
    EXPECT_FALSE(Seen("toast"));
    EXPECT_FALSE(Seen("screen open"));

    // A portrait game, with no currency stored: no question, no rotate prompt, game tokens.
    ASSERT_TRUE(OpenCategory("Slot"));
    ASSERT_TRUE(Download("Plover Park"));
    ASSERT_TRUE(Play("Plover Park"));
    ASSERT_TRUE(Run([&] { return !calls.empty(); }));
    EXPECT_FALSE(Seen("currency popup"));
    EXPECT_EQ(calls[0].currency, "GAME_TOKEN");
    // The launch itself stores the currency; the tap on the header above did not.
    EXPECT_EQ(engine::Prefs::GetString(LobbyManager::kCurrencyKey), "GAME_TOKEN");
    EXPECT_TRUE(Seen("scene preload name=PLOV"));

    // Created directly from its resource, as the profile button opens nothing in this client.
    GameObject* canvas = engine::Resources::Instantiate("CommonScreens/UI_PlayerProfileCanvas");
    auto* profile = canvas->GetComponent<PlayerProfileManager>();
    EXPECT_FALSE(profile->SweepGameTokens->activeSelf());
    EXPECT_FALSE(profile->playerDetailsSweep->activeSelf());
    EXPECT_FALSE(profile->SkrillId->activeSelf());
    EXPECT_FALSE(profile->CashAppId->activeSelf());
    EXPECT_FALSE(profile->sweepTokensValue->activeSelf());
    EXPECT_TRUE(profile->GameTokens->activeSelf());
    EXPECT_TRUE(profile->gameTokensValue->activeSelf());
}

// ---- profile canvas ----

TEST_F(Lobby, AFreshProfileFromTheCanvasRefreshesTheHeader) {
    ASSERT_TRUE(EnterLobby());
    // Scripted only once the lobby is up, so that the answer goes to the canvas's fetch and not to
    // the sign-in's.
    server.Script("player/v1/player/profile",
                  {200, R"({"player":{"id":"p1","firstName":"Ada","lastName":"<b>L</b>",
                            "displayName":"ada","playerId":"VS1","countryId":"0",
                            "country":"Nowhere","state":"Null","phone":"","email":"a@b.c",
                            "emailVerified":true,"active":true,"photoId":""},
                            "statistics":{"currentTokens":{"gameTokens":1234.5,"sweepTokens":7},
                            "winningTokens":{"gameTokens":12.25}}})"});
    ASSERT_TRUE(Click("LobbyCanvas/Header/ProfileButton"));
    EXPECT_TRUE(Seen("screen open name=CommonScreens/UI_PlayerProfileCanvas"));
    ASSERT_TRUE(Run([&] { return Seen("profile update"); }));
    engine->RunFor(0.6);
    const std::string canvas = "UI_PlayerProfileCanvas(Clone)/Panel/";
    EXPECT_TRUE(Shown(canvas + "ProfileTab"));
    // The header heard the event: two decimals there, the canvas writes 1234.5.
    EXPECT_EQ(LobbyManager::instance->gameToken->plainText(), "1234.50");
    // The tags in the last name appear as typed. A name is shown as plain text and is not read as
    // markup.
    EXPECT_EQ(LobbyManager::instance->playerName->plainText(), "Ada <b>L</b>");
    EXPECT_EQ(TextAt(canvas + "ProfileTab/GameTokens/Value"), "1234.5");
    EXPECT_EQ(TextAt(canvas + "ProfileTab/Country"), "");  // country "0": none chosen
    EXPECT_TRUE(Shown(canvas + "ProfileTab/EmailVerified"));
    EXPECT_FALSE(Shown(canvas + "ProfileTab/VerifyEmailButton"));
    // There is no phone number in the profile, so there is nothing to verify and no button.
    EXPECT_FALSE(Shown(canvas + "ProfileTab/VerifyPhoneButton"));
    EXPECT_EQ(Classes::instance->playerProfRes.player.photoId, "2");  // the default avatar

    ASSERT_TRUE(Click(canvas + "StatisticsTabButton"));
    EXPECT_TRUE(Shown(canvas + "StatisticsTab"));
    EXPECT_EQ(TextAt(canvas + "StatisticsTab/Country"), "Nowhere");
    EXPECT_EQ(TextAt(canvas + "StatisticsTab/GameStats/Winning"), "12.25");
    // A marker text: if the second click built the tab again, it would be overwritten with 12.25.
    PlayerProfileManager::instance->txt_GameWinningTokens->SetText("kept");
    PlayerProfileManager::instance->OnStatisticsClick();  // shown already: nothing
    EXPECT_EQ(TextAt(canvas + "StatisticsTab/GameStats/Winning"), "kept");

    // The referral level's busy overlay goes with its answer.
    engine->RunFor(1);
    ASSERT_TRUE(Click(canvas + "CloseButton"));
    // Closing is animated, and the canvas object is destroyed only after that.
    engine->RunFor(1);
    EXPECT_EQ(GameObject::FindInScenes("UI_PlayerProfileCanvas(Clone)"), nullptr);
}

TEST_F(Lobby, TheEditorsAvatarGridMarksTheStoredAvatarAndTheSaveSendsTheChoice) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(Click("LobbyCanvas/Header/ProfileButton"));
    ASSERT_TRUE(Run([&] { return Seen("profile update"); }));
    // The country list has to be in before the dropdown further down can choose its fourth entry.
    ASSERT_TRUE(Run([&] { return Seen("request method=GET url=.*countries/VS status=200"); }));
    engine->RunFor(0.6);
    const std::string editor = "UI_PlayerProfileCanvas(Clone)/Panel/EditProfile/";
    ASSERT_TRUE(Click("UI_PlayerProfileCanvas(Clone)/Panel/ProfileTab/EditButton"));
    engine->RunFor(0.6);
    ASSERT_TRUE(Click(editor + "AvatarButton"));
    engine->RunFor(0.6);
    auto* avatars = ViewAvatarPanel::instance.get();
    ASSERT_NE(avatars, nullptr);
    EXPECT_TRUE(Shown(editor + "AvatarPanel"));
    // The demo player's avatar 1 is marked, and one avatar stays on from then.
    auto toggle = [&](int k) {
        return GameObject::FindInScenes(editor + "AvatarPanel/Scroll/Avatars/Avatar" +
                                        std::to_string(k) + "/Toggle")
            ->GetComponent<engine::Toggle>();
    };
    EXPECT_TRUE(toggle(1)->isOn());
    // With switching off disallowed the group always keeps one avatar on, so the confirm button
    // has a choice to send.
    EXPECT_FALSE(avatars->tglGroup->allowSwitchOff);

    ASSERT_TRUE(Click(editor + "AvatarPanel/Scroll/Avatars/Avatar3/Toggle"));
    EXPECT_TRUE(toggle(3)->isOn());
    // Nothing tapped avatar 1; the group turned it off when avatar 3 came on.
    EXPECT_FALSE(toggle(1)->isOn());
    ASSERT_TRUE(Click(editor + "AvatarPanel/ConfirmButton"));
    EXPECT_TRUE(Seen("avatar choice id=3"));
    EXPECT_EQ(avatars->photoId, "3");
    EXPECT_EQ(ViewEditProfileCanvas::instance->proPic->sprite, "avatar_3");
    // No material means no blur: an avatar from the built-in set is shown as it is.
    EXPECT_EQ(ViewEditProfileCanvas::instance->proPic->material, nullptr);
    engine->RunFor(0.6);
    EXPECT_FALSE(Shown(editor + "AvatarPanel"));

    ASSERT_TRUE(
        GameObject::FindInScenes(editor + "Country")->GetComponent<engine::Dropdown>()->Choose(3));
    // Choosing a country fetches its states; index 3 is the country with code NG. The save waits
    // until that answer is in.
    ASSERT_TRUE(Run([&] { return Seen("request method=POST url=.*country/NG/state status=200"); }));
    engine->RunFor(0.5);
    ASSERT_TRUE(Click(editor + "SaveButton"));
    ASSERT_TRUE(Run([&] { return Seen("profile saved"); }));
    EXPECT_TRUE(Seen("profile saved .* photoId=3"));
    // Checks the server's own record, so the choice has travelled with the request and is not just
    // shown by the client.
    EXPECT_EQ(server.FindPlayer(devserver::kDemoEmail)->photoId, "3");
}

// In the second id the space becomes %20 and each slash %2F, while the dots stay: "a b/../c" turns
// into "a%20b%2F..%2Fc". Unencoded slashes would split the id into several path segments and name
// another address.
TEST_F(Lobby, AnUploadedPhotoIsFetchedByItsEncodedId) {
    const struct {
        const char* id;
        const char* inUrl;
        bool arrives;
    } cases[] = {
        {devserver::kSamplePictureId, devserver::kSamplePictureId, true},
        {"a b/../c", "a%20b%2F..%2Fc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        NewInstall();
        const std::string path = "player/v1/player/profile";
        const std::string body =
            std::string(R"({"player":{"firstName":"P","active":true,"photoId":")") + c.id +
            R"("},"statistics":{"currentTokens":{"gameTokens":1}}})";
        server.Script(path, {200, body});  // the sign-in chain's fetch
        server.Script(path, {200, body});  // the lobby's
        ASSERT_TRUE(EnterLobby());
        // The request line carries its status, so once it is seen the answer is in.
        ASSERT_TRUE(Run([&] { return Seen("request method=GET url=.*profile\\.jpg"); }));
        EXPECT_TRUE(Seen(std::string("url=") + server.BaseUrl() + "auth/v1/file/upload/" + c.inUrl +
                         "/profile.jpg status=" + (c.arrives ? "200" : "404")));
        // Time for the picture to be decoded and stored after its answer.
        engine->RunFor(0.2);
        AddressableManager* manager = AddressableManager::instance.get();
        // A 404 leaves no photo at all, not an empty one.
        EXPECT_EQ(manager->PlayerPhoto != nullptr, c.arrives);
        if (c.arrives) EXPECT_EQ(manager->PlayerPhoto->width, 2);
        EXPECT_NE(LobbyManager::instance->headerProPic->material, nullptr);  // unverified: blurred
    }
}

// ---- periphery by taps ----

TEST_F(Lobby, ByTapsTheCoachMarksTheStripTheSettingsAndTheQuitPanel) {
    showTutorial = true;
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(Run([this] { return Seen("tutorial step id=GameTokens index=0"); }, 5));
    EXPECT_EQ(Count("jackpot strip currency=GAME_TOKEN count=3 layout=still"), 1u);
    // The loop ends after 20 rounds even if the tutorial never does, and the check after it then
    // reports the failure.
    for (int step = 0; step < 20 && !Seen("tutorial done"); ++step) {
        engine->RunFor(2.5);
        // Checked again because the tutorial may finish during the wait, and then there is no
        // button left to tap.
        if (!Seen("tutorial done")) ASSERT_TRUE(Click("Tutorial/NextButton"));
    }
    ASSERT_TRUE(Run([this] { return Seen("tutorial done skipped=false"); }, 5));
    EXPECT_EQ(Count("tutorial step .*label=\"Got It!\""), 1u);
    // The default of 1 tells a key that was never written from the stored 0 that marks the
    // tutorial as done.
    EXPECT_EQ(engine::Prefs::GetInt("lobbyTutorial", 1), 0);
    engine->RunFor(1);

    ASSERT_TRUE(Click("LobbyCanvas/Header/SweepTokens"));
    EXPECT_EQ(Count("jackpot strip currency=SWEEP_TOKEN count=4 layout=scroll"), 1u);
    // Four seconds outlast the currency toast, which is up for about three.
    engine->RunFor(4);
    ASSERT_TRUE(Click("LobbyCanvas/Header/SettingsButton"));
    ASSERT_TRUE(Run([this] { return Seen("settings open scene=LobbyScene"); }, 5));
    engine->RunFor(1);
    ASSERT_TRUE(Click("UI_SettingCanvas(Clone)/Panel/Buttons/TutorialButton"));
    // The transcript is never cleared in this test, so the second showing of the first step brings
    // the count to 2.
    ASSERT_TRUE(Run([this] { return Count("tutorial step id=GameTokens index=0") == 2; }, 5));
    ASSERT_TRUE(Click("Tutorial/SkipButton"));
    EXPECT_EQ(Count("tutorial done skipped=true"), 1u);

    // The key press is only queued here; the frames run by the next line deliver it.
    engine::Input::QueueKeyPress(engine::KeyCode::Escape);
    engine->RunFor(1);
    EXPECT_EQ(Count("quit panel open"), 1u);
    ASSERT_TRUE(Click("QuitCanvas/Panel/CancelButton"));
    engine->RunFor(1);
    // The same tap now finds no target, which shows that the panel has closed.
    EXPECT_FALSE(Click("QuitCanvas/Panel/CancelButton"));
}

}  // namespace
