/*
 * Checks how the keno and game list records travel as JSON: requests are filled in, written and
 * compared with an exact string, while answers are parsed from literal text and read back field by
 * field. The reader returns a result that tests true on success and carries an error text
 * otherwise, so an answer meant to parse is asserted before its content is touched. Several answer
 * texts leave out keys or hold nulls, and the checks fix which default such a field ends up with.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/records/keno/KenoRecords.h"
#include "client/records/wallet/GameList.h"

using namespace client;

namespace {

TEST(KenoRecordsTest, RequestsWriteEveryFieldInDeclaredOrder) {
    // pageNumber is not set here yet is expected as 0 in the text, so a field left at its default
    // is written out and not skipped.
    GetKenoGameListModule::Request list;
    list.lobbyCode = "VS";
    list.pageSize = 10;
    EXPECT_EQ(engine::WriteJson(list), R"({"lobbyCode":"VS","pageNumber":0,"pageSize":10})");

    KenoGameSessionCreateModule::Request session;
    session.gameTokenType = "SWEEP_TOKEN";
    session.kenoGameId = "g1";
    EXPECT_EQ(engine::WriteJson(session), R"({"gameTokenType":"SWEEP_TOKEN","kenoGameId":"g1"})");

    PlayExtraKenoGameAsFeatureModule::Request extra;
    extra.gamePlaySessionId = "p";
    extra.kenoGameSessionId = "s";
    extra.selectedSpots = {3, 17, 40};
    EXPECT_EQ(engine::WriteJson(extra),
              R"({"gamePlaySessionId":"p","kenoGameSessionId":"s","selectedSpots":[3,17,40]})");
}

// A null must leave the optional empty, while an explicit false stays a value: k1 gives false, k2
// gives no value and k3 gives true.
TEST(KenoRecordsTest, ListAnswersTellAnAbsentJackpotFlagFromFalse) {
    auto games = engine::ReadJson<std::vector<GetKenoGameListModule::Response>>(
        R"([{"id":"k1","code":"KENO_A","gameCategory":"KENO","publish":true,"playable":true,)"
        R"("containsJackPot":false,"rank":7},)"
        R"({"id":"k2","name":null,"containsJackPot":null,"publish":null},)"
        R"({"id":"k3","containsJackPot":true}])");
    ASSERT_TRUE(games) << games.error;
    ASSERT_EQ(games->size(), 3u);
    EXPECT_EQ((*games)[0].code, "KENO_A");
    EXPECT_TRUE((*games)[0].playable);
    // The comparison is with a filled optional, since an empty one does not equal it. A null
    // wrongly read as false would pass here but fail on the second game.
    EXPECT_EQ((*games)[0].containsJackPot, std::optional<bool>(false));
    EXPECT_EQ((*games)[1].name, "");
    EXPECT_FALSE((*games)[1].publish);
    EXPECT_FALSE((*games)[1].containsJackPot.has_value());
    EXPECT_EQ((*games)[2].containsJackPot, std::optional<bool>(true));

    auto tickets = engine::ReadJson<std::vector<GetTicketListByGameIdModule::Response>>(
        R"([{"id":"t1","minimumSpots":1,"maximumSpots":10,"gameTokenBetValue":[0.5,1,2],)"
        R"("sweepTokenBetValue":null,"ticketName":null}])");
    ASSERT_TRUE(tickets) << tickets.error;
    ASSERT_EQ(tickets->size(), 1u);
    EXPECT_EQ(tickets->front().maximumSpots, 10);
    // 0.5, 1 and 2 have exact binary forms, so comparing the doubles for equality is reliable. The
    // null list beside them must read as an empty one.
    EXPECT_EQ(tickets->front().gameTokenBetValue, (std::vector<double>{0.5, 1, 2}));
    EXPECT_TRUE(tickets->front().sweepTokenBetValue.empty());
}

TEST(KenoRecordsTest, ResponsesWithNullsAndMissingRecordsKeepDefaults) {
    auto detail = engine::ReadJson<GetFeatureDetailByFeatureIdModule::Response>(
        R"({"featureOptions":{"x":1},"kenoGameConfig":null,"other":[1]})");
    ASSERT_TRUE(detail) << detail.error;
    EXPECT_FALSE(detail->kenoGameConfig.has_value());
    EXPECT_EQ(detail->featureOptions["x"], 1);

    auto play = engine::ReadJson<PlayExtraKenoGameAsFeatureModule::Response>(
        R"({"totalWin":12.5,"randomGeneratedSpots":[4,9],"matchingSpots":[9],"bigWin":null})");
    ASSERT_TRUE(play) << play.error;
    // The token key is missing from this answer altogether, which has to leave the optional empty
    // just as a null would.
    EXPECT_FALSE(play->token.has_value());
    EXPECT_DOUBLE_EQ(play->totalWin, 12.5);
    EXPECT_EQ(play->matchingSpots, std::vector<int32_t>{9});
    EXPECT_EQ(play->bigWin, 0);

    auto paid = engine::ReadJson<PlayExtraKenoGameAsFeatureModule::Response>(
        R"({"token":{"gameTokens":100,"sweepTokens":null}})");
    ASSERT_TRUE(paid) << paid.error;
    ASSERT_TRUE(paid->token.has_value());
    // A null amount inside a token that is present falls back to 0 and does not empty the token
    // itself.
    EXPECT_DOUBLE_EQ(paid->token->gameTokens, 100);
    EXPECT_DOUBLE_EQ(paid->token->sweepTokens, 0);
}

TEST(KenoRecordsTest, PayTableEntriesReadThroughTheirEmbeddedRecords) {
    auto table = engine::ReadJson<std::vector<PayTableByGameIdModule::Response>>(
        R"([{"gameTokenType":"GAME_TOKEN","spot":2,"winPayout":[0,5.5],"kenoColor":"red",)"
        R"("kenoGame":{"code":"KENO_A","target":null,"source":{"id":{"timestamp":1700000000,)"
        R"("date":"2023-11-14T22:13:20Z"}}},"kenoTicketConfiguration":{"color":[{"a":1},null],)"
        R"("kenoGame":{"numberInformation":{"endingNumber":80}}}}])");
    ASSERT_TRUE(table) << table.error;
    ASSERT_EQ(table->size(), 1u);
    const auto& entry = table->front();
    EXPECT_EQ(entry.spot, 2);
    EXPECT_EQ(entry.winPayout, (std::vector<double>{0, 5.5}));
    EXPECT_EQ(entry.kenoGame.source.id.timestamp, 1700000000);
    EXPECT_EQ(entry.kenoGame.source.id.date, "2023-11-14T22:13:20Z");
    // The null inside the color list still counts as an element, so the size is 2 and positions
    // stay those of the JSON.
    EXPECT_EQ(entry.kenoTicketConfiguration.color.size(), 2u);
    EXPECT_EQ(entry.kenoTicketConfiguration.kenoGame.numberInformation.endingNumber, 80);

    auto wrong =
        engine::ReadJson<std::vector<PayTableByGameIdModule::Response>>(R"([{"spot":"2"}])");
    // A number sent as a string fails the whole read and is not converted to 2. The error text has
    // to name the field.
    EXPECT_FALSE(wrong);
    EXPECT_NE(wrong.error.find("spot"), std::string::npos) << wrong.error;
}

TEST(GameListRecordTest, RequestIsTheLobbyBodyAndTheAnswerIsAList) {
    GameList::Request request;
    request.lobbyCode = "VS";
    request.code = "VS";
    EXPECT_EQ(engine::WriteJson(request), R"({"lobbyCode":"VS","code":"VS"})");

    auto games = engine::ReadJson<std::vector<GameList::Response>>(
        R"([{"id":"s1","lobbyCode":"VS","code":"FRUITS","name":"Fruits","gameCategory":"SLOT",)"
        R"("containsJackPot":false,"playable":true,"publish":true,"generalRules":null,"new":1},)"
        R"({"id":"f1","containsJackPot":null}])");
    ASSERT_TRUE(games) << games.error;
    ASSERT_EQ(games->size(), 2u);
    EXPECT_EQ((*games)[0].gameCategory, "SLOT");
    EXPECT_TRUE((*games)[0].publish);
    EXPECT_EQ((*games)[0].containsJackPot, std::optional<bool>(false));
    EXPECT_EQ((*games)[0].generalRules, "");
    EXPECT_FALSE((*games)[1].containsJackPot.has_value());
    // The second record sends only an id and a null flag, so playable comes from its default.
    EXPECT_FALSE((*games)[1].playable);

    auto empty = engine::ReadJson<std::vector<GameList::Response>>("[]");
    ASSERT_TRUE(empty) << empty.error;
    // An empty array is a successful read with no games, which callers can tell from a failed one.
    EXPECT_TRUE(empty->empty());
}

}  // namespace
