// The second collection's bonus games from their slots against the in-process game server:
// a spin that opens the bonus, the player's taps and drags, the one close, the finish screen
// with the server's figure, the collect and the way back; then each game's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/games_b/fangmoor/FangmoorBonus.h"
#include "client/bonus/games_b/fruzzle/FruzzleBonus.h"
#include "client/bonus/games_b/glintmere/GlintmereBonus.h"
#include "client/bonus/games_b/howlridge/HowlridgeBonus.h"
#include "client/bonus/games_b/pawmont/PawmontBonus.h"
#include "client/bonus/games_b/railcoin/RailcoinBonus.h"
#include "client/bonus/games_b/yulemark/YulemarkBonus.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "devserver/Server.h"
#include "engine/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusLoaderKit.h"
#include "tests/support/BonusRoadKit.h"
#include "tests/support/SlotTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

using test_support::Cents;
using test_support::RevealedCents;

// Parent path under which the loader places a bonus. The road test appends the Road's root and
// "(Clone)" to it to get the full path it expects.
constexpr const char* kLoaderPath = "SlotGame/BonusGameLoader/";

// Shared steps for the bonus tests. The play functions below are free functions that get the
// fixture by reference, which is why Tap and Wait are public while the spin helpers stay
// protected.
class SecondCollection : public test_support::BonusRoad {
  protected:
    // A spin that opens the bonus, its start pressed: the bonus object, or nullptr.
    GameObject* SpinIntoTheBonus(const char* code) {
        // The forced spin has to reach the server before Spin is called, since it decides what
        // that spin brings. A forced bonus payload must likewise be set before this method runs.
        devserver::ForcedSpin forced;
        forced.bonus = true;
        server.ForceSpin(code, forced);
        if (!Spin()) return nullptr;
        if (!Run([] { return test_support::Shown(kStartButton); }, 60)) return nullptr;
        if (!engine::EventSystem::ClickPath(kStartButton)) return nullptr;
        BonusGameLoader* loader = BonusGameLoader::Instance();
        // The press on start only begins the load. The loader's object is empty until the bonus
        // exists, so it is polled with a limit of 20 s before anything reads it.
        if (!Run([loader] { return loader->bonusGameGo.get() != nullptr; }, 20)) return nullptr;
        engine.RunFor(0.1);
        return loader->bonusGameGo.get();
    }

    // Railcoin from its slot with its Play pressed: the game, or nullptr; root is its path.
    railcoin::RailcoinController* PlayRailcoin(std::string& root) {
        // root is written only once the bonus is open, so after a failed spin the caller's string
        // is unchanged. Callers assert on the returned pointer before they use the path.
        OpenGame("3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b04", "RLCN");
        GameObject* bonus = SpinIntoTheBonus("RLCN");
        if (!bonus) return nullptr;
        root = bonus->Path();
        if (!Tap(root + "/TutorialPanel/PlayButton")) return nullptr;
        return railcoin::RailcoinController::Instance.get();
    }

  public:
    // The engine runs 0.05 s after the click whether or not it hit, so the tap's effects can show
    // before the next step. The result says only that something took the click, not that the game
    // acted on it: a game may accept a tap and ignore it.
    bool Tap(const std::string& path) {
        const bool hit = engine::EventSystem::ClickPath(path);
        engine.RunFor(0.05);
        return hit;
    }
    void Wait(double seconds) { engine.RunFor(seconds); }
};

// What one slot's bonus round is played with, and what its finish shows.
struct Road {
    const char* gameId;
    const char* code;
    // Goes into the forced payload only, so it has no effect in a row that leaves the chances to
    // the server.
    const char* bonusCode;
    // Name of the bonus object without the "(Clone)" suffix, which the test adds.
    const char* root;
    // Zero is a forced value too: the test asks whether the optional holds something, not whether
    // the number is above zero.
    std::optional<int> chances;  // forced, else the server's draw
    // Plays the round in the bonus object at path; returns false on a step that failed.
    std::function<bool(SecondCollection&, const std::string& path, int chances)> play;
    const char* collect;  // under the root
    // A skill round is paid by the option reached and not by reveals, so the test skips the
    // comparison of reveals with the split and asks for the server's figure in the skill variant.
    bool skill = false;
    // The amounts the reveals must show, in pick order, from the game's own lists.
    std::function<std::vector<float>(GameObject* bonus)> expected;
};

// The game hands out its list from the back, so the first dig shows the last entry: a list of 1,
// 2, 3 is expected as 3, 2, 1.
std::vector<float> GlintmereOrder(GameObject* bonus) {
    const auto& list = bonus->GetComponent<glintmere::DigController>()->bonusData.gameTokenRewardsList;
    return {list.rbegin(), list.rend()};  // from the end
}

// tapCountList holds indexes into the reward list, in the order of the taps. With indexes 2, 0 and
// rewards 5, 6, 7 the expected reveals are 7, 5. An index outside the list throws and so fails the
// test.
std::vector<float> PawmontOrder(GameObject* bonus) {
    auto* game = bonus->GetComponent<pawmont::TapController>();
    std::vector<float> out;
    for (int slot : game->tapCountList) out.push_back(game->gameTokenRewardList.at(size_t(slot)));
    return out;
}

// With no chances the help panel is left alone and the loop does nothing, so the round has to end
// without any input. Otherwise the panel is closed first and each dig gets 5.3 s to play out
// before the next tap.
bool DigWithTheDog(SecondCollection& t, const std::string& root, int chances) {
    if (chances > 0 && !t.Tap(root + "/HelpPanel/CloseButton")) return false;
    for (int n = 1; n <= chances; ++n) {
        if (!t.Tap(root + "/Spots/Cross_" + std::to_string(n))) return false;
        t.Wait(5.3);
    }
    return true;
}

// GoogleTest finds this overload by the parameter's type and uses it to print a Road when a test
// fails, in place of a dump of its bytes. A forced zero prints as "chances 0", while a drawn count
// prints the code alone.
void PrintTo(const Road& road, std::ostream* os) {
    *os << road.code << (road.chances ? " chances " + std::to_string(*road.chances) : "");
}

// Spots are named from 1. The wait must outlast a dig, because a tap made while the rope is out is
// ignored and the round would then end up a reveal short.
bool DigEverySpot(SecondCollection& t, const std::string& root, int chances) {
    for (int n = 1; n <= chances; ++n) {
        if (!t.Tap(root + "/Points/Spot_" + std::to_string(n))) return false;
        t.Wait(1.2);
    }
    return true;
}

bool ThrowThreeKnives(SecondCollection& t, const std::string& root, int) {
    // The kit is looked up once and asked before each throw, since finishing can become true
    // during the wait after a knife.
    auto* kit = GameObject::FindInScenes(root)->GetComponent<BonusKit>();
    t.Wait(0.8);  // the first knife moves into place
    // A jar filled early ends the game with knives left.
    for (int n = 0; n < 3 && !kit->finishing(); ++n) {
        if (!t.Tap(root + "/TapArea")) return false;
        t.Wait(1.7);
    }
    return true;
}

// Plays every pattern right, reading it from the game.
bool RepeatEveryPattern(SecondCollection& t, const std::string& root, int) {
    if (!t.Tap(root + "/TutorialPanel/PlayButton")) return false;
    auto* game = railcoin::RailcoinController::Instance.get();
    // The instance is read after Play is pressed, and a missing one counts as a failed step
    // instead of a crash.
    if (!game) return false;
    for (size_t p = 0; p < game->PatternList.size(); ++p) {
        t.Wait(6.5);  // the pattern shows
        // Pattern ids count from 0 and cell names from 1, so id 0 taps Cell_1. The order of the
        // ids is the order in which the cells must be tapped.
        for (uint8_t id : game->PatternList[p])
            if (!t.Tap(root + "/Grid/Cell_" + std::to_string(id + 1))) return false;
        // Gives the game time to judge this pattern and move on before the loop waits for the next
        // one to show.
        t.Wait(5.5);
    }
    return true;
}

// Runs the wolf back and forth under the stick until the clock ends.
bool RunTheWolf(SecondCollection& t, const std::string& root, int) {
    if (!t.Tap(root + "/StartPanel/GotItButton")) return false;
    GameObject* stick = GameObject::FindInScenes(root + "/Stick");
    if (!stick) return false;
    // The centre is taken before the pointer goes down, and each later position is an offset from
    // this fixed point. The moves therefore do not add up.
    const engine::Vec2 at = engine::RectTransformUtility::WorldCenter(stick->rectTransform());
    engine::EventSystem::PointerDown(at);
    for (int leg = 0; leg < 8; ++leg) {
        // Even legs push 120 to the right and odd legs 120 to the left. Eight legs of 4.5 s hold
        // the stick for 36 s in all, with the pointer down throughout.
        engine::EventSystem::PointerMove(at + engine::Vec2{leg % 2 ? -120.0f : 120.0f, 0});
        t.Wait(4.5);
    }
    engine::EventSystem::PointerUp(at);
    return true;
}

std::vector<float> FangmoorOrder(GameObject* bonus) {
    const auto& list =
        bonus->GetComponent<fangmoor::NocturnBonusController>()->bonusData.gameTokenRewardsList;
    return {list.rbegin(), list.rend()};  // from the end, by the chances left at the tap
}

// Picks every chance, two at once each time: a pick counts at the tap, its reward later.
bool OpenTheCoffins(SecondCollection& t, const std::string& root, int chances) {
    t.Wait(1.1);  // taps in the first second are ignored
    for (int n = 1; n <= chances; ++n) {
        if (!t.Tap(root + "/Coffins/Coffin_" + std::to_string(n))) return false;
        t.Tap(root + "/Coffins/Coffin_" + std::to_string(n));  // the same coffin: nothing
        // Coffins 1 and 2 are tapped without a pause between them, then 3 and 4, and so on. With
        // an odd count the last pick gets no wait here, and its reward arrives while the test
        // waits for the close.
        if (n % 2 == 0) t.Wait(1);
    }
    return true;
}

// Picks every chance, a second tap on an opened envelope doing nothing.
bool PickTheEnvelopes(SecondCollection& t, const std::string& root, int chances) {
    for (int n = 1; n <= chances; ++n) {
        if (!t.Tap(root + "/Envelopes/Envelope_" + std::to_string(n))) return false;
        // The result is dropped on purpose: whether or not the click lands, what counts is that
        // the number of reveals does not grow.
        t.Tap(root + "/Envelopes/Envelope_" + std::to_string(n));
        t.Wait(0.5);
    }
    return true;
}

// Picks every chance a reveal apart; a tap on another card during a reveal does nothing.
bool ReadTheCards(SecondCollection& t, const std::string& root, int chances) {
    for (int n = 1; n <= chances; ++n) {
        if (!t.Tap(root + "/Cards/Card_" + std::to_string(n))) return false;
        t.Tap(root + "/Cards/Card_" + std::to_string(n + 1));  // mid-reveal: nothing
        // Has to outlast the reveal, or the next card's tap would be ignored just like the one
        // above.
        t.Wait(2.5);
    }
    return true;
}

// One spin; a second tap on the spent control does nothing.
bool SpinTheWheel(SecondCollection& t, const std::string& root, int) {
    if (!t.Tap(root + "/SpinButton")) return false;
    // A second spin would show up later as an extra reveal or a second close.
    t.Tap(root + "/SpinButton");
    return true;
}

// Reads the help, then digs an artefact per chance; a tap on another one mid-dig does nothing.
bool DigTheArtefacts(SecondCollection& t, const std::string& root, int chances) {
    if (!t.Tap(root + "/HelpPanel/GotItButton")) return false;
    // The repeated tap on the help button must not disturb the round, so its result is not looked
    // at.
    t.Tap(root + "/HelpPanel/GotItButton");
    t.Wait(1);
    for (int n = 1; n <= chances; ++n) {
        if (!t.Tap(root + "/Artefacts/Artefact_" + std::to_string(n))) return false;
        // Picks a different artefact from the one being dug and wraps at six: while 1 is dug it
        // taps 2, and while 6 is dug it taps 1.
        t.Tap(root + "/Artefacts/Artefact_" + std::to_string(n % 6 + 1));
        t.Wait(3.4);
    }
    return true;
}

// Hits the pinata once per chance, on loose pieces and its body, then once more: nothing.
bool HitThePinata(SecondCollection& t, const std::string& root, int chances) {
    t.Wait(0.6);  // taps in the first half second are ignored
    // Piece 5 comes up three times in the cycle, so the same target is hit again in one round.
    // After eight hits the order starts over, so a ninth hit lands on piece 2.
    const char* pieces[] = {"2", "5", "4", "5", "8", "1", "5", "3"};
    for (int n = 0; n < chances; ++n)
        if (!t.Tap(root + "/Pinata/" + pieces[n % 8])) return false;
    // One hit more than there are chances. If it counted, the number of reveals would no longer
    // match the kit's chances.
    t.Tap(root + "/Pinata/5");
    return true;
}

// Opens a box per chance, the extra ones included; a tap while a pick plays out does nothing.
bool OpenTheGiftBoxes(SecondCollection& t, const std::string& root, int chances) {
    auto* game = yulemark::YulemarkBonusManager::instance.get();
    if (!game) return false;
    // The two extra boxes are not in the chances passed in, so 5 chances with the flag set make 7
    // picks. Leaving them out would keep the round waiting for picks.
    const int picks = chances + (game->isTwoGiftBoxAvailable ? 2 : 0);
    for (int n = 1; n <= picks; ++n) {
        if (!t.Tap(root + "/Boxes/Box_" + std::to_string(n))) return false;
        // Stricter than the other games' extra taps: here the click must not land on any control
        // at all, and one that does fails the step. The box number wraps at nine, so box 9 is
        // paired with box 1.
        if (t.Tap(root + "/Boxes/Box_" + std::to_string(n % 9 + 1))) return false;
        t.Wait(1.6);
    }
    return true;
}

// Joins the bonus helpers with a Road parameter, so one test body covers every row of the table.
class SecondCollectionRoads : public SecondCollection,
                              public ::testing::WithParamInterface<Road> {};

TEST_P(SecondCollectionRoads, TheBonusRevealsTheServersTotalClosesOnceAndGoesBack) {
    const Road& road = GetParam();
    OpenGame(road.gameId, road.code);
    // Forced ahead of the spin so that the bonus opens with this payload. An empty string back
    // from the server means it took the JSON; the total of 1275 cents is 12.75 in the game's
    // amounts.
    if (road.chances)
        ASSERT_EQ(server.ForceBonusJson(std::string(R"({"code":")") + road.bonusCode +
                                        R"(","chances":)" + std::to_string(*road.chances) +
                                        R"(,"totalCents":1275})"),
                  "");
    GameObject* bonus = SpinIntoTheBonus(road.code);
    ASSERT_NE(bonus, nullptr);
    const std::string root = std::string(kLoaderPath) + road.root + "(Clone)";
    // The path is built from the table and compared with the real one, so a wrong bonus for this
    // slot is caught before any taps are made.
    ASSERT_EQ(bonus->Path(), root);
    auto* kit = bonus->GetComponent<BonusKit>();
    ASSERT_NE(kit, nullptr);
    // Kept as a copy from before the round, for the check after the collect that the game came
    // back from this very session.
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    // Read from the kit and not from the table, so a drawn count works the same way as a forced
    // one. It is the count before play and can be lower than the kit's count afterwards.
    const int chances = kit->data().chances;
    // Without a list of the game's own, the kit's split in order.
    const std::vector<float> split = road.expected ? road.expected(bonus) : kit->pieces();
    // The expected split has been copied by now, so it holds the amounts from before the first tap
    // even if the game uses up its own list while playing.
    ASSERT_TRUE(road.play(*this, root, chances));

    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 60));
    const auto& closed = Classes::instance->closeBonusGameRes;
    const int64_t figure = ServersFigureCents(road.skill);
    // Compared as whole cents, which avoids rounding differences between floating point amounts.
    EXPECT_EQ(Cents(closed.totalWin), figure);
    if (!road.skill) {
        // The reveals are read back from the logged lines, so they are the amounts the game
        // reported and in the order it reported them.
        const std::vector<int64_t> reveals = RevealedCents(Lines());
        // Chances won in play count too.
        ASSERT_EQ(int(reveals.size()), kit->data().chances);
        int64_t sum = 0;
        for (size_t i = 0; i < reveals.size(); ++i) {
            // Order matters here as well as the sum: two amounts swapped between picks would still
            // add up but fail this line.
            EXPECT_EQ(reveals[i], Cents(split.at(i))) << i;
            sum += reveals[i];
        }
        // At most one empty pick; a single empty dig leaves the total to the finish.
        EXPECT_LE(std::count(reveals.begin(), reveals.end(), 0), 1);
        // Without chances there are no reveals to add up, and a single empty dig shows nothing, so
        // both leave the sum at 0 while the server's figure may be more. With two or more chances
        // the reveals must make the whole figure. The first reveal is read only for one chance,
        // where the size check above has made sure it exists.
        if (chances > 1 || (chances == 1 && reveals[0] != 0)) EXPECT_EQ(sum, figure);
    }
    const std::string collect = root + "/" + road.collect;
    ASSERT_TRUE(Run([&] { return test_support::Shown(collect); }, 20));
    // The finish line must carry the close response's total with two decimals, so the screen
    // cannot show a figure of its own.
    ASSERT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(closed.totalWin)));
    engine.RunFor(2);  // a continue control takes a release once its pop-up has opened
    ASSERT_TRUE(engine::EventSystem::ClickPath(collect));
    engine::EventSystem::ClickPath(collect);  // a second tap does nothing more
    ExpectBackOnceAfterTheCollect(session);
}

// One row for each slot and chance count. Besides the drawn count, several games are forced to 0,
// 1 or many chances, the ends where a round has no pick or a large number of them. A null last
// field means the kit's own split is expected, or that a skill row does not compare reveals. A
// code must not appear twice with the same count, because the two together make the test's name.
const Road kRoads[] = {
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b05", "GLNT", "GLNT_DIG", "GlintmereBonus", std::nullopt,
     DigEverySpot, "WinPanel/CollectButton", false, GlintmereOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b05", "GLNT", "GLNT_DIG", "GlintmereBonus", 1,
     DigEverySpot, "WinPanel/CollectButton", false, GlintmereOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b05", "GLNT", "GLNT_DIG", "GlintmereBonus", 0,
     DigEverySpot, "WinPanel/CollectButton", false, GlintmereOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b05", "GLNT", "GLNT_DIG", "GlintmereBonus", 20,
     DigEverySpot, "WinPanel/CollectButton", false, GlintmereOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b02", "FRZL", "FRZL_KNIFE", "FruzzleBonus", std::nullopt,
     ThrowThreeKnives, "FinishPopup/CollectButton", true, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b01", "PWMT", "PWMT_DIG", "PawmontBonus", std::nullopt,
     DigWithTheDog, "FinishPopup/CollectButton", false, PawmontOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b01", "PWMT", "PWMT_DIG", "PawmontBonus", 1,
     DigWithTheDog, "FinishPopup/CollectButton", false, PawmontOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b01", "PWMT", "PWMT_DIG", "PawmontBonus", 0,
     DigWithTheDog, "FinishPopup/CollectButton", false, PawmontOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b01", "PWMT", "PWMT_DIG", "PawmontBonus", 30,
     DigWithTheDog, "FinishPopup/CollectButton", false, PawmontOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b04", "RLCN", "RLCN_PATTERN", "RailcoinBonus", std::nullopt,
     RepeatEveryPattern, "FinishPopup/CollectButton", true, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b03", "HWLR", "HWLR_CATCH", "HowlridgeBonus", std::nullopt,
     RunTheWolf, "FinishPopup/CollectButton", true, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b10", "FNGM", "FNGM_COFFIN", "FangmoorBonus", std::nullopt,
     OpenTheCoffins, "FinishPopup/CollectButton", false, FangmoorOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b10", "FNGM", "FNGM_COFFIN", "FangmoorBonus", 1,
     OpenTheCoffins, "FinishPopup/CollectButton", false, FangmoorOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b10", "FNGM", "FNGM_COFFIN", "FangmoorBonus", 12,
     OpenTheCoffins, "FinishPopup/CollectButton", false, FangmoorOrder},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b08", "LNTR", "LNTR_ENVELOPE", "LanternisBonus", std::nullopt,
     PickTheEnvelopes, "WinPopup/ContinueButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b08", "LNTR", "LNTR_ENVELOPE", "LanternisBonus", 1,
     PickTheEnvelopes, "WinPopup/ContinueButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b09", "ORCL", "ORCL_CARD", "OraclynBonus", std::nullopt,
     ReadTheCards, "WinPanel/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b09", "ORCL", "ORCL_CARD", "OraclynBonus", 1,
     ReadTheCards, "WinPanel/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b13", "OPLZ", "OPLZ_WHEEL", "OpulenzaBonus", std::nullopt,
     SpinTheWheel, "FinishPopup/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b12", "SNDG", "SNDG_ARTEFACT", "SandglyphBonus", std::nullopt,
     DigTheArtefacts, "Congratulation/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b12", "SNDG", "SNDG_ARTEFACT", "SandglyphBonus", 1,
     DigTheArtefacts, "Congratulation/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b12", "SNDG", "SNDG_ARTEFACT", "SandglyphBonus", 6,
     DigTheArtefacts, "Congratulation/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b12", "SNDG", "SNDG_ARTEFACT", "SandglyphBonus", 0,
     DigTheArtefacts, "Congratulation/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b12", "SNDG", "SNDG_ARTEFACT", "SandglyphBonus", 20,
     DigTheArtefacts, "Congratulation/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b11", "SMBR", "SMBR_PINATA", "SombritaBonus", std::nullopt,
     HitThePinata, "FinishPopup/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b11", "SMBR", "SMBR_PINATA", "SombritaBonus", 1,
     HitThePinata, "FinishPopup/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b11", "SMBR", "SMBR_PINATA", "SombritaBonus", 0,
     HitThePinata, "FinishPopup/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b11", "SMBR", "SMBR_PINATA", "SombritaBonus", 20,
     HitThePinata, "FinishPopup/CollectButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b14", "YLMK", "YLMK_GIFT", "YulemarkBonus", std::nullopt,
     OpenTheGiftBoxes, "FinalWinPanel/ContinueButton", false, nullptr},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b14", "YLMK", "YLMK_GIFT", "YulemarkBonus", 5,
     OpenTheGiftBoxes, "FinalWinPanel/ContinueButton", false, nullptr},
};

TEST(FangmoorChances, TheCounterSaysChancesThenChance) {
    // Only one and zero take the singular; the zero case pins that wording.
    const struct {
        int chances;
        const char* words;
    } cases[] = {{3, "3 CHANCES TO WIN"}, {2, "2 CHANCES TO WIN"}, {1, "1 CHANCE TO WIN"},
                 {0, "0 CHANCE TO WIN"}};
    for (const auto& c : cases)
        EXPECT_EQ(fangmoor::NocturnBonusChanceModule::ChanceWords(c.chances), c.words);
}

INSTANTIATE_TEST_SUITE_P(Slots, SecondCollectionRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             // Gives names such as GLNT_20 or GLNT_drawn. GoogleTest requires them
                             // to be unique within the suite and made of letters, digits and
                             // underscores.
                             return std::string(info.param.code) + "_" +
                                    (info.param.chances ? std::to_string(*info.param.chances)
                                                        : std::string("drawn"));
                         });

// ---- Glintmere ----

TEST_F(SecondCollection, GlintmereShowsTheServersTotalToTheCentAndOneDigAtATime) {
    OpenGame("3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b05", "GLNT");
    // Three chances are needed: one for spot 1, then one each for spots 2 and 3, with the ignored
    // taps in between using none.
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"GLNT_DIG","chances":3,"totalCents":1275})"), "");
    GameObject* bonus = SpinIntoTheBonus("GLNT");
    ASSERT_NE(bonus, nullptr);
    const std::string root = bonus->Path();
    auto* kit = bonus->GetComponent<BonusKit>();
    // A second spot tapped while the rope is out does nothing; an opened spot neither.
    ASSERT_TRUE(Tap(root + "/Points/Spot_1"));
    // The click itself lands, as the assertion demands, yet the count of 1 below shows that the
    // game did not dig. Input is ignored by the game's state and not by a disabled button.
    ASSERT_TRUE(Tap(root + "/Points/Spot_2"));
    engine.RunFor(1.2);
    EXPECT_EQ(kit->revealed(), 1);
    ASSERT_TRUE(Tap(root + "/Points/Spot_1"));
    engine.RunFor(1.2);
    EXPECT_EQ(kit->revealed(), 1);
    ASSERT_TRUE(DigEverySpot(*this, root, 2));  // spots 1 and 2: 1 is spent, 2 digs
    // The third and last chance. The wait inside the helper has already let spot 2 finish, so this
    // tap is accepted and brings the count to 3.
    ASSERT_TRUE(Tap(root + "/Points/Spot_3"));
    engine.RunFor(1.2);
    EXPECT_EQ(kit->revealed(), 3);
    const std::string panel = root + "/WinPanel";
    ASSERT_TRUE(Run([&] { return test_support::Shown(panel); }, 20));
    // Both texts show the full 1275 cents as 12.75, so splitting the total over three digs has
    // lost no cent.
    EXPECT_EQ(test_support::TextAt(panel + "/GemText"), "Gems: 12.75");
    EXPECT_EQ(test_support::TextAt(panel + "/TokenText"), "Tokens: 12.75");
    EXPECT_TRUE(Seen("bonus finish amount=12.75 panel=winpanel"));
}

// ---- Fruzzle ----

TEST(FruzzleTiers, TheShareSlicedPicksTheOptionWithinTheOptions) {
    // The table fits an option of sliced share times options, rounded down. With 81 left of 100,
    // 19% of 5 is 0.95 and gives 0; with 80 left it is exactly 1. Nothing left would give 5 and is
    // held at the last index, 4. A remainder below zero is held in the same way, and no options at
    // all give 0.
    const struct {
        float remain;
        int options, tier;
    } cases[] = {{100, 5, 0}, {81, 5, 0}, {80, 5, 1}, {60.5f, 5, 1}, {20, 5, 4},
                 {0, 5, 4},   {0, 4, 3},  {-5, 4, 3}, {50, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(fruzzle::FruzzleBonusController::OptionIndex(c.remain, c.options), c.tier)
            << c.remain << " of " << c.options;
}

TEST_F(SecondCollection, FruzzleTimeUpWithNothingSlicedSendsTheFirstOptionOnce) {
    OpenGame("3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b02", "FRZL");
    // A clock of two seconds lets the round run out without a knife being thrown, well inside the
    // 20 s allowed for the close.
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"FRZL_KNIFE","duration":"00:02"})"), "");
    GameObject* bonus = SpinIntoTheBonus("FRZL");
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 20));
    EXPECT_EQ(Count("bonus result score=0 option=0"), 1u);
    ASSERT_TRUE(Run([&] { return test_support::Shown(bonus->Path() + "/FinishPopup/CollectButton"); }, 20));
    // Taps after the finish throw nothing.
    Tap(bonus->Path() + "/TapArea");
    // Counts result lines of any score, so a late tap that sent a second result with a different
    // option would be caught too.
    EXPECT_EQ(Count("bonus result"), 1u);
}

TEST_F(SecondCollection, FruzzleWithEveryFruitSlicedTakesTheLastOption) {
    OpenGame("3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b02", "FRZL");
    GameObject* bonus = SpinIntoTheBonus("FRZL");
    ASSERT_NE(bonus, nullptr);
    // Slices the fruit directly instead of throwing knives, so full marks do not depend on aim or
    // timing.
    for (auto* fruit : bonus->GetComponentsInChildren<fruzzle::Fruit>(true)) fruit->Slice();
    // The jar fills as the pieces land, and a full jar ends the game with knives left.
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 10));
    // Options are numbered from 0, so the last is one less than the count the server sent.
    const int options = Classes::instance->skillBasedGameInfoRes.featureOptionCount;
    EXPECT_TRUE(Seen("bonus result score=100 option=" + std::to_string(options - 1)));
}

// ---- Howlridge ----

TEST_F(SecondCollection, AHowlridgePlayOfSixtySecondsEndsByItsClockWithThePlayersOption) {
    OpenGame("3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b03", "HWLR");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"HWLR_CATCH","duration":"01:00"})"), "");
    GameObject* bonus = SpinIntoTheBonus("HWLR");
    ASSERT_NE(bonus, nullptr);
    auto* game = bonus->GetComponent<howlridge::HowlridgeBonusGameManager>();
    ASSERT_TRUE(Tap(bonus->Path() + "/StartPanel/GotItButton"));
    // Past the 45 s armed when the game opened: the play goes on.
    engine.RunFor(50);
    EXPECT_FALSE(Seen("bonus close"));
    EXPECT_TRUE(game->gameStarted);
    // The 50 s already played and up to 15 s more take in the end of the 60 s clock.
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 15));
    const int tier = game->Tier();
    EXPECT_TRUE(Seen("bonus result score=" + std::to_string(game->currentScore) +
                     " option=" + std::to_string(tier)));
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    // Besides the log, the request that reached the server is checked: one claim, carrying the id
    // of the option the player earned. The tier is the index into the list of ids the server gave
    // out.
    const auto requests = test_support::RequestsTo(server, "engine/v1/game/feature/play/action/option/value");
    ASSERT_EQ(requests.size(), 1u);
    const auto& ids = Classes::instance->skillBasedFeatureOptionRes;
    EXPECT_NE(requests[0].query.find("option=" + ids.at(size_t(tier))), std::string::npos)
        << requests[0].query;
}

TEST_F(SecondCollection, HowlridgeTiersCountPointsOverTwiceTheDurationHalvesToEven) {
    OpenGame("3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b03", "HWLR");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"HWLR_CATCH","duration":"01:00"})"), "");
    GameObject* bonus = SpinIntoTheBonus("HWLR");
    ASSERT_NE(bonus, nullptr);
    auto* game = bonus->GetComponent<howlridge::HowlridgeBonusGameManager>();
    game->StartGame();
    // The tiers in the table hold for four options only, so a different count stops the test here
    // instead of giving confusing mismatches.
    ASSERT_EQ(Classes::instance->skillBasedGameInfoRes.featureOptionCount, 4);
    // The bar starts at 1: points p make 4 x (p + 1) / 120.
    const struct {
        // At 14 points 4 x 15 / 120 is 0.5, which rounds to the even 0, while 15 points make 0.53
        // and give 1. At 74 points it is 2.5 and stays at 2, and at 75 it passes to 3. With 200
        // points the value would be 6.7 but is held at the last tier, 3.
        int points, tier;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {59, 2}, {74, 2}, {75, 3}, {89, 3}, {200, 3}};
    // Points are added up across the cases and never taken back, so the rows must stay in rising
    // order of points.
    int given = 0;
    for (const auto& c : cases) {
        for (; given < c.points; ++given) game->CoinCollectManage();
        EXPECT_EQ(game->Tier(), c.tier) << c.points;
    }
}

TEST(HowlridgeWolf, TheStickPicksIdleWalkOrRun) {
    howlridge::WolfMovementController wolf;
    // The borders are part of the rule: 0.2 already walks and 0.7 does not yet run. The sign gives
    // the direction only, so both sides pick the same clip.
    const struct {
        float h;
        const char* clip;
    } cases[] = {{0, "idle"}, {0.19f, "idle"}, {-0.19f, "idle"}, {0.2f, "walk"},
                 {-0.7f, "walk"}, {0.71f, "run"}, {-1, "run"}};
    for (const auto& c : cases) EXPECT_EQ(wolf.AnimationFor(c.h), c.clip) << c.h;
}

// ---- Railcoin ----

TEST(RailcoinPatterns, TheDrawEndsForAnySeedAndGridWithStepsOffTheLastRowAndColumn) {
    const struct {
        int width, height;
    } grids[] = {{2, 3}, {3, 2}, {3, 3}, {4, 3}, {2, 8}, {5, 5}};
    for (const auto& g : grids)
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            // Seeding before each draw makes a failure repeatable from the seed in its message. A
            // draw that found no way on would hang the test, which is why so many seeds are tried
            // on small grids.
            engine::Random::Seed(seed);
            const auto pattern = railcoin::DrawPattern(g.width, g.height, 4);
            ASSERT_EQ(pattern.size(), 4u) << g.width << "x" << g.height << " seed " << seed;
            for (size_t i = 0; i < pattern.size(); ++i) {
                EXPECT_LT(pattern[i], g.width * g.height);
                EXPECT_EQ(std::count(pattern.begin(), pattern.end(), pattern[i]), 1);
                if (i == 0) continue;
                EXPECT_NE(pattern[i] / g.height, pattern[i - 1] / g.height);
                EXPECT_NE(pattern[i] % g.height, pattern[i - 1] % g.height);
            }
        }
    // In a 2 by 2 grid cell 0 can only lead to 3, and 3 only back to 0, which is used. With a
    // width or height of 1 one of the two values can never change, and 0 by 0 has no cells.
    for (const auto& bad : {std::pair{2, 2}, std::pair{1, 5}, std::pair{6, 1}, std::pair{0, 0}}) {
        EXPECT_FALSE(railcoin::GridHoldsPattern(bad.first, bad.second));
        EXPECT_TRUE(railcoin::DrawPattern(bad.first, bad.second, 4).empty());
    }
}

TEST_F(SecondCollection, RailcoinRefusesAGridThatCannotHoldAPattern) {
    // The builder keeps to the same rule as the draw and returns a null pointer. The smallest grid
    // that works, 2 by 3, is checked beside the ones that do not.
    EXPECT_EQ(railcoin::BuildRailcoinBonusGrid(2, 2), nullptr);
    EXPECT_EQ(railcoin::BuildRailcoinBonusGrid(1, 6), nullptr);
    EXPECT_NE(railcoin::BuildRailcoinBonusGrid(2, 3), nullptr);
}

// Plays the three patterns all right or all wrong; the result line.
class RailcoinTiers : public SecondCollection, public ::testing::WithParamInterface<bool> {};

TEST_P(RailcoinTiers, AllRightTakeTheLastOptionNoneRightTheFirst) {
    const bool right = GetParam();
    std::string root;
    auto* game = PlayRailcoin(root);
    ASSERT_NE(game, nullptr);
    // Needed to wrap the wrong cell: one past the last id goes back to 0 and so stays on the grid.
    const int cells = int(game->gridPoints.size());
    for (size_t p = 0; p < game->PatternList.size(); ++p) {
        // Taps have to wait until the pattern has been shown. Both runs make the same number of
        // taps at the same times and differ only in the cells.
        engine.RunFor(6.5);
        for (uint8_t step : game->PatternList[p]) {
            // Wrong: the cell after the right one, a different cell at each step.
            const int id = right ? step : (step + 1) % cells;
            ASSERT_TRUE(Tap(root + "/Grid/Cell_" + std::to_string(id + 1)));
        }
        engine.RunFor(5.5);
    }
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 10));
    const int options = Classes::instance->skillBasedGameInfoRes.featureOptionCount;
    // Pins the two ends of the scale: every pattern right gives the full score and the last
    // option, none right gives 0 and the first.
    EXPECT_TRUE(Seen(right ? "bonus result score=54 option=" + std::to_string(options - 1)
                           : std::string("bonus result score=0 option=0")))
        << Matching("bonus result").front();
    // The fuses burnt a segment a tap.
    for (const auto& fuse : game->chances) EXPECT_EQ(fuse->chanceIndex, 4);
}

// Runs the test once with false for all wrong and once with true for all right.
INSTANTIATE_TEST_SUITE_P(Railcoin, RailcoinTiers, ::testing::Bool());

TEST_F(SecondCollection, RailcoinLeftDuringItsLastPatternClaimsTheOptionItsPointsReached) {
    std::string root;
    auto* game = PlayRailcoin(root);
    ASSERT_NE(game, nullptr);
    // The loop below repeats two patterns, so there must be exactly one more to leave unanswered.
    ASSERT_EQ(game->PatternList.size(), 3u);
    for (size_t p = 0; p < 2; ++p) {
        engine.RunFor(6.5);
        for (uint8_t step : game->PatternList[p])
            ASSERT_TRUE(Tap(root + "/Grid/Cell_" + std::to_string(step + 1)));
        engine.RunFor(5.5);
    }
    // The third pattern is shown and never repeated: the force close claims the round.
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 60));
    // The game did not end by itself, so it logged no result line; the claim has to be found in
    // the server's requests instead.
    EXPECT_FALSE(Seen("bonus result"));
    const int tier = game->ScoreProgress->GetAchievedFeatureCount();
    // Two right patterns must lift the tier above 0. Otherwise a claim that simply took the first
    // option would pass the check below.
    EXPECT_GT(tier, 0);
    const auto requests =
        test_support::RequestsTo(server, "engine/v1/game/feature/play/action/option/value");
    ASSERT_EQ(requests.size(), 1u);
    const auto& ids = Classes::instance->skillBasedFeatureOptionRes;
    EXPECT_NE(requests[0].query.find("option=" + ids.at(size_t(tier))), std::string::npos)
        << requests[0].query;
    // The close is counted only after the way back is complete, so a second one sent while leaving
    // would be noticed.
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 20));
    EXPECT_EQ(Count("bonus close"), 1u);
}

}  // namespace
