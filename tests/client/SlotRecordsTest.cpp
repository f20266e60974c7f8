/*
 * Pins down how the slot records travel to and from JSON through engine::WriteJson and
 * engine::ReadJson. Requests are compared as exact text, while replies are parsed from literal
 * bodies, checked for success and then read field by field. Missing keys and nulls must still give
 * a readable record holding defaults, whereas a value of the wrong type must fail with an error
 * naming its path. Those failures sit in a table run by one parameterized test, where ReadError
 * hides the record type so that different records fit in the same table. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/records/slots/SlotRecords.h"

using namespace client;

namespace {

// Whole strings are compared, so reordering the fields of a record, renaming a key or changing how
// numbers are printed breaks this test even if the data is unchanged.
TEST(SlotRecordsTest, RequestsWriteEveryFieldInDeclaredOrder) {
    SlotGameIdAndTokenTypeRequestData game;
    game.gameId = "g-fruits";
    game.gameTokenType = "SWEEP_TOKEN";
    EXPECT_EQ(engine::WriteJson(game), R"({"gameId":"g-fruits","gameTokenType":"SWEEP_TOKEN"})");

    SlotGameSpinRequestData spin;
    spin.betToken = 0.25;
    spin.gameSessionId = "s-42";
    EXPECT_EQ(engine::WriteJson(spin), R"({"betToken":0.25,"gameSessionId":"s-42"})");
    // Unset fields are written, not left out: the zero bet appears as 0.0 with its fraction, and
    // the unset session id as an empty string.
    EXPECT_EQ(engine::WriteJson(SlotGameSpinRequestData{}),
              R"({"betToken":0.0,"gameSessionId":""})");

    // This request has no fields to write, so its text is a bare object. Reading it back from a
    // body with id and closed must still succeed, which shows that unknown keys are skipped.
    EXPECT_EQ(engine::WriteJson(SlotGameCloseSpinSessionRequestData{}), "{}");
    EXPECT_TRUE(
        engine::ReadJson<SlotGameCloseSpinSessionRequestData>(R"({"id":"s-42","closed":true})"));
}

TEST(SlotRecordsTest, StructureAndPayLinesReadTheGameShape) {
    // Adjacent raw strings are joined into one body with nothing put between them, so the comma
    // that separates two keys has to sit inside one of the pieces.
    auto structure = engine::ReadJson<SlotGameStructureDetails>(
        R"({"id":"g-fruits","code":"FRUITS","row":3,"column":5,"gameTokenBetValue":[0.5,1,2.5],)"
        R"("sweepTokenBetValue":[0.01,0.05],"generalRules":"Line wins pay left to right.",)"
        R"("bonusGameRules":null,"containsJackPot":true,"publish":true})");
    // ASSERT ends the test here on failure, before the lines below reach into a result that holds
    // no record. The streamed error then shows which field was refused.
    ASSERT_TRUE(structure) << structure.error;
    EXPECT_EQ(structure->code, "FRUITS");
    EXPECT_EQ(structure->row, 3);
    EXPECT_EQ(structure->column, 5);
    // The body writes 1 without a fraction, and a list of doubles accepts it beside 0.5 and 2.5.
    EXPECT_EQ(structure->gameTokenBetValue, (std::vector<double>{0.5, 1, 2.5}));
    EXPECT_EQ(structure->sweepTokenBetValue, (std::vector<double>{0.01, 0.05}));
    EXPECT_EQ(structure->generalRules, "Line wins pay left to right.");
    // Empty rule texts hide their sections of the info panel.
    EXPECT_EQ(structure->bonusGameRules, "");
    // The body has no jackpotRules key at all, while bonusGameRules is null. Both must end up as
    // the same empty string.
    EXPECT_EQ(structure->jackpotRules, "");
    EXPECT_TRUE(structure->containsJackPot);

    auto lines = engine::ReadJson<SlotGamePayLinesData>(
        R"({"gameId":"g-fruits","payLines":[[1,1,1,1,1],[0,0,0,0,0],[2,1,0,1,2]]})");
    ASSERT_TRUE(lines) << lines.error;
    ASSERT_EQ(lines->payLines.size(), 3u);
    // Both the order of the lines and the order within a line are kept. The entries run from 0 to
    // 2 over five positions, which fits the 3 rows and 5 columns of the structure above.
    EXPECT_EQ(lines->payLines[2], (std::vector<int32_t>{2, 1, 0, 1, 2}));

    // A null list reads as an empty one, so callers can loop over payLines without a separate null
    // check.
    auto none = engine::ReadJson<SlotGamePayLinesData>(R"({"payLines":null})");
    ASSERT_TRUE(none) << none.error;
    EXPECT_TRUE(none->payLines.empty());
}

TEST(SlotRecordsTest, PayTableAndRuleListsReadTheirSymbols) {
    // The top level of a body may itself be a list: the vector is the type being read, with no
    // wrapping record.
    auto table = engine::ReadJson<std::vector<SlotGamePayTableData>>(
        R"([{"icon":{"id":"i-7","code":"SEVEN","iconType":{"type":"REGULAR","name":"Seven"}},)"
        R"("winPayout":[0,0,5,20,100]},)"
        R"({"icon":{"id":"i-w","code":"WILD","iconType":null},"winPayout":null}])");
    ASSERT_TRUE(table) << table.error;
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ((*table)[0].icon.code, "SEVEN");
    EXPECT_EQ((*table)[0].icon.iconType.name, "Seven");
    EXPECT_EQ((*table)[0].winPayout, (std::vector<double>{0, 0, 5, 20, 100}));
    // The second icon has a null iconType, yet the nested record is still there with empty fields,
    // so code may read through it without testing for presence.
    EXPECT_EQ((*table)[1].icon.iconType.type, "");
    EXPECT_TRUE((*table)[1].winPayout.empty());

    // The second rule covers both gaps: gameIcon is missing and description is null.
    auto rules = engine::ReadJson<std::vector<SlotGameRuleData>>(
        R"([{"gameIcon":{"id":"i-s","code":"SCATTER","iconType":{"type":"SPECIAL",)"
        R"("name":"scatter"}},"description":"3 or more award free spins."},{"description":null}])");
    ASSERT_TRUE(rules) << rules.error;
    ASSERT_EQ(rules->size(), 2u);
    EXPECT_EQ((*rules)[0].gameIcon.code, "SCATTER");
    EXPECT_EQ((*rules)[0].description, "3 or more award free spins.");
    EXPECT_EQ((*rules)[1].gameIcon.id, "");
    EXPECT_EQ((*rules)[1].description, "");
}

TEST(SlotRecordsTest, JackpotListsReadPotsAndTheirWinningRules) {
    // The second pot has no tokens key and a null gameJackpot, so it must read as a zero balance
    // with an empty code.
    auto pots = engine::ReadJson<std::vector<SlotGameJackpotBalance>>(
        R"([{"id":"p-1","gameTokenType":"GAME_TOKEN","tokens":1250.75,)"
        R"("gameJackpot":{"code":"STSJGT","name":"Mini"}},{"id":"p-2","gameJackpot":null}])");
    ASSERT_TRUE(pots) << pots.error;
    ASSERT_EQ(pots->size(), 2u);
    EXPECT_EQ((*pots)[0].gameTokenType, "GAME_TOKEN");
    EXPECT_DOUBLE_EQ((*pots)[0].tokens, 1250.75);
    EXPECT_EQ((*pots)[0].gameJackpot.code, "STSJGT");
    EXPECT_EQ((*pots)[1].gameJackpot.code, "");
    EXPECT_EQ((*pots)[1].tokens, 0);

    auto details = engine::ReadJson<std::vector<SlotGameJackpotDetailCodeData>>(
        R"([{"code":"STSJGT","jackpotType":"PIGGY","icon":{"id":"i-j","code":"JACKPOT"},)"
        R"("operator":"GREATER_THAN","iconAppears":4}])");
    ASSERT_TRUE(details) << details.error;
    ASSERT_EQ(details->size(), 1u);
    EXPECT_EQ(details->front().icon.code, "JACKPOT");
    // The JSON key is operator, a reserved word in C++, so the member carries a trailing
    // underscore. The write check below expects the key without it.
    EXPECT_EQ(details->front().operator_, "GREATER_THAN");
    EXPECT_EQ(details->front().iconAppears, 4);

    // Only three fields are set. The untouched icon must still be written in full, down to the
    // empty type and name inside iconType, instead of being dropped or written as null.
    SlotGameJackpotDetailCodeData detail;
    detail.code = "STSJST";
    detail.operator_ = "EQUAL";
    detail.iconAppears = 3;
    EXPECT_EQ(engine::WriteJson(detail),
              R"({"code":"STSJST","jackpotType":"","icon":{"id":"","code":"",)"
              R"("iconType":{"type":"","name":""}},"operator":"EQUAL","iconAppears":3})");
}

TEST(SlotRecordsTest, GameSessionKeepsItsIdAndExpiry) {
    auto session = engine::ReadJson<SlotCreateGameSessionRequestData>(
        R"({"id":"s-42","expiryAt":1718000600000,"gameTokenType":"GAME_TOKEN"})");
    ASSERT_TRUE(session) << session.error;
    EXPECT_EQ(session->id, "s-42");
    // The value is too large for 32 bits but well below 2^53, so a double holds it exactly.
    EXPECT_DOUBLE_EQ(session->expiryAt, 1718000600000.0);
}

TEST(SlotRecordsTest, SpinResultReadsGridLinesFeaturesAndJackpots) {
    auto result = engine::ReadJson<SpinResult>(
        R"({"spin":[[{"id":"i-7","code":"SEVEN"},{"id":"i-w","code":"WILD",)"
        R"("iconType":{"type":"SPECIAL","name":"wild"}},{"id":"i-c","code":"CHERRY"}],)"
        R"([{"code":"SEVEN"},{"code":"SCATTERFS"},{"code":"BAR"}]],)"
        R"("winLines":[{"index":4,"payLine":[0,0,-1,-1,-1],"win":2.5}],"totalWin":2.5,)"
        R"("token":{"gameTokens":997.5,"sweepTokens":12.04},"remainingFreeSpin":8,)"
        R"("features":[{"id":"f-1","name":"Free spins","code":"FS","eventType":"SPIN",)"
        R"("featureType":"FREE_SPIN_INITIATOR","freeSpin":8,"gameFeaturePlaySessionId":null,)"
        R"("icon":{"code":"SCATTERFS","iconType":{"name":"ScatterFS"}}},)"
        R"({"featureType":"MYSTERY_REEL","code":"MR"}],)"
        R"("jackpots":[{"code":"STSJGT","eventType":"JACKPOT","win":50,"icon":{"code":"JACKPOT"},)"
        R"("winLines":[{"index":0,"payLine":[1,1,1],"win":50}]}],)"
        R"("bigWin":0,"megaWin":null,"piggyPots":{"STSJST":10.5,"STSJGT":1300,"MINJ":7},)"
        R"("gameSessionExpiryAt":1718000900000,"sessionIconCount":{"i-j":2}})");
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result->spin.size(), 2u);
    // Sizes are asserted before indexing because operator[] on a vector does no bounds check, and
    // a short list would otherwise be read past its end.
    ASSERT_EQ(result->spin[0].size(), 3u);
    EXPECT_EQ(result->spin[0][1].code, "WILD");
    EXPECT_EQ(result->spin[0][1].iconType.name, "wild");
    EXPECT_EQ(result->spin[1][1].code, "SCATTERFS");
    ASSERT_EQ(result->winLines.size(), 1u);
    EXPECT_EQ(result->winLines[0].index, 4);
    // Negative entries are valid in a winning line and must come through unchanged, so the element
    // type has to stay signed.
    EXPECT_EQ(result->winLines[0].payLine, (std::vector<int32_t>{0, 0, -1, -1, -1}));
    EXPECT_DOUBLE_EQ(result->totalWin, 2.5);
    EXPECT_DOUBLE_EQ(result->token.gameTokens, 997.5);
    EXPECT_DOUBLE_EQ(result->token.sweepTokens, 12.04);
    EXPECT_EQ(result->remainingFreeSpin, 8);

    ASSERT_EQ(result->features.size(), 2u);
    const auto& freeSpins = result->features[0];
    // The record keeps featureType as the text from the reply. Code compares it with the ToString
    // name of the enum value, so that name has to match the reply's spelling exactly.
    EXPECT_EQ(freeSpins.featureType, ToString(SlotGameFeatureType::FREE_SPIN_INITIATOR));
    EXPECT_EQ(freeSpins.freeSpin, 8);
    EXPECT_EQ(freeSpins.gameFeaturePlaySessionId, "");
    EXPECT_EQ(freeSpins.icon.iconType.name, "ScatterFS");
    // A feature kind the client does not know is read, not refused, and matches neither name.
    const auto& unknown = result->features[1];
    EXPECT_EQ(unknown.featureType, "MYSTERY_REEL");
    EXPECT_NE(unknown.featureType, ToString(SlotGameFeatureType::FREE_SPIN_INITIATOR));
    EXPECT_NE(unknown.featureType, ToString(SlotGameFeatureType::BONUS_GAME_INITIATOR));

    ASSERT_EQ(result->jackpots.size(), 1u);
    EXPECT_EQ(result->jackpots[0].code, "STSJGT");
    EXPECT_DOUBLE_EQ(result->jackpots[0].win, 50);
    EXPECT_EQ(result->jackpots[0].icon.code, "JACKPOT");
    ASSERT_EQ(result->jackpots[0].winLines.size(), 1u);
    // Lines inside a jackpot have the same shape as the top-level winLines, but may differ in
    // length: three entries here against five above.
    EXPECT_EQ(result->jackpots[0].winLines[0].payLine, (std::vector<int32_t>{1, 1, 1}));

    // bigWin is 0 in the body and megaWin is null. Both read as 0, so the two cases can't be told
    // apart afterwards.
    EXPECT_EQ(result->bigWin, 0);
    EXPECT_EQ(result->megaWin, 0);
    EXPECT_DOUBLE_EQ(result->piggyPots.STSJST, 10.5);
    EXPECT_DOUBLE_EQ(result->piggyPots.STSJGT, 1300);
    EXPECT_DOUBLE_EQ(result->gameSessionExpiryAt, 1718000900000.0);
}

// Here winLines, features and token are null, while jackpots, remainingFreeSpin, piggyPots and
// gameSessionExpiryAt are missing. Both kinds of gap must give empty lists and zeros.
TEST(SlotRecordsTest, SpinResultWithoutListsOrBalancesKeepsDefaults) {
    auto result = engine::ReadJson<SpinResult>(
        R"({"spin":[[{"code":"BAR"}]],"winLines":null,"totalWin":0,"token":null,)"
        R"("features":null,"bonusWin":3})");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result->spin.size(), 1u);
    EXPECT_TRUE(result->winLines.empty());
    EXPECT_TRUE(result->jackpots.empty());
    EXPECT_TRUE(result->features.empty());
    EXPECT_EQ(result->token.gameTokens, 0);
    EXPECT_EQ(result->token.sweepTokens, 0);
    EXPECT_EQ(result->remainingFreeSpin, 0);
    EXPECT_EQ(result->piggyPots.STSJST, 0);
    EXPECT_EQ(result->gameSessionExpiryAt, 0);
}

// Returns an empty string when the text reads successfully. The expected errors in the table are
// not empty, so a body that is wrongly accepted fails its case. Each instantiation has the same
// signature, which lets it be stored in WrongTypeCase::read.
template <typename T>
std::string ReadError(std::string_view text) {
    auto parsed = engine::ReadJson<T>(text);
    return parsed ? "" : parsed.error;
}

// The text members are bare pointers, so they must point at storage that outlives the test run, as
// string literals do. The name becomes part of the test name, so it must be unique and limited to
// characters GoogleTest allows there.
struct WrongTypeCase {
    const char* name;
    std::string (*read)(std::string_view);
    const char* body;
    const char* error;
};

class SlotRecordsWrongTypeTest : public testing::TestWithParam<WrongTypeCase> {};

// The full message is compared, so both the path and the wording after it are fixed.
TEST_P(SlotRecordsWrongTypeTest, FailsNamingTheFieldPath) {
    const auto& c = GetParam();
    EXPECT_EQ(c.read(c.body), c.error);
}

// Paths use zero-based indexes: in [[1,1,1],[0,0.5,0]] the bad entry is the second of the second
// line, giving payLines[1][1]. When the body is itself a list, the path starts with the index, as
// in [1].winPayout[0]. An integer field given a fraction reports the value, such as got 0.5, since
// the type alone would only say number. The closing lambda names the generated tests after their
// cases instead of numbering them.
INSTANTIATE_TEST_SUITE_P(
    Replies, SlotRecordsWrongTypeTest,
    testing::Values(
        WrongTypeCase{"StructureRow", ReadError<SlotGameStructureDetails>, R"({"row":"3"})",
                      "row: expected integer, got string"},
        WrongTypeCase{"StructureLadder", ReadError<SlotGameStructureDetails>,
                      R"({"gameTokenBetValue":[0.5,"1"]})",
                      "gameTokenBetValue[1]: expected number, got string"},
        WrongTypeCase{"PayLineEntry", ReadError<SlotGamePayLinesData>,
                      R"({"payLines":[[1,1,1],[0,0.5,0]]})",
                      "payLines[1][1]: expected integer, got 0.5"},
        WrongTypeCase{"PayTablePayout", ReadError<std::vector<SlotGamePayTableData>>,
                      R"([{"winPayout":[0,5]},{"winPayout":[true]}])",
                      "[1].winPayout[0]: expected number, got boolean"},
        WrongTypeCase{"RuleIconName", ReadError<std::vector<SlotGameRuleData>>,
                      R"([{"gameIcon":{"iconType":{"name":5}}}])",
                      "[0].gameIcon.iconType.name: expected string, got number"},
        WrongTypeCase{"PotCode", ReadError<std::vector<SlotGameJackpotBalance>>,
                      R"([{"gameJackpot":"STSJGT"}])",
                      "[0].gameJackpot: expected object, got string"},
        WrongTypeCase{"DetailOperator", ReadError<std::vector<SlotGameJackpotDetailCodeData>>,
                      R"([{"operator":true}])", "[0].operator: expected string, got boolean"},
        WrongTypeCase{"SessionExpiry", ReadError<SlotCreateGameSessionRequestData>,
                      R"({"id":"s-42","expiryAt":"soon"})",
                      "expiryAt: expected number, got string"},
        WrongTypeCase{"SpinGridSymbol", ReadError<SpinResult>,
                      R"({"spin":[[{"code":"A"}],[{"code":"B"},{"code":7}]]})",
                      "spin[1][1].code: expected string, got number"},
        WrongTypeCase{"SpinBalance", ReadError<SpinResult>, R"({"token":{"sweepTokens":"1.5"}})",
                      "token.sweepTokens: expected number, got string"},
        WrongTypeCase{"SpinFreeSpins", ReadError<SpinResult>, R"({"features":[{"freeSpin":2.5}]})",
                      "features[0].freeSpin: expected integer, got 2.5"},
        WrongTypeCase{"JackpotLine", ReadError<SpinResult>,
                      R"({"jackpots":[{"winLines":[{"win":"50"}]}]})",
                      "jackpots[0].winLines[0].win: expected number, got string"},
        WrongTypeCase{"PiggyPot", ReadError<SpinResult>, R"({"piggyPots":{"STSJST":[1]}})",
                      "piggyPots.STSJST: expected number, got array"}),
    [](const testing::TestParamInfo<WrongTypeCase>& info) { return info.param.name; });

}  // namespace
