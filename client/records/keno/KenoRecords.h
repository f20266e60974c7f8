/*
 * Defines the bodies of the keno requests, from the lobby's game list through a game's detail,
 * tickets and pay table to play itself. Play starts with a session, whose id then goes into
 * kenoGameSessionId of each draw and of the extra-ball request. Each module groups the records of
 * one call and aliases the shared error type. Several answers are arrays of Response, so the
 * Response there describes one element. These are plain data records: nothing here checks ranges,
 * compares totals or links one answer to the next.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace client {

// The keno views report failures by status code alone, so these error bodies are declared
// for completeness and stay empty.
struct KenoFieldErrorDetails {};
// Uses the same keys as ServerError but is an ordinary struct, so the ServerError template does
// not cover it and it needs its own CASINO_RECORD line.
struct KenoError {
    std::string timestamp, status;
    int32_t code = 0;
    engine::Json error;
    std::string message;
    KenoFieldErrorDetails fieldErrorDetails;
};

CASINO_RECORD(KenoFieldErrorDetails)
CASINO_RECORD(KenoError, timestamp, status, code, error, message, fieldErrorDetails)

// Keno games of the lobby; the body of the answer is an array of Response.
struct GetKenoGameListModule {
    // pageSize starts at 0, unlike the chat and ticket lists with their ready page sizes, so the
    // caller has to set it.
    struct Request {
        std::string lobbyCode;
        int32_t pageNumber = 0;
        int32_t pageSize = 0;
    };
    struct Response {
        std::string id, code, name, gameCategory, description;
        bool publish = false;
        // Absent and false are told apart: the tile keeps its own flag when absent.
        std::optional<bool> containsJackPot;
        bool playable = false;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(GetKenoGameListModule::Request, lobbyCode, pageNumber, pageSize)
CASINO_RECORD(GetKenoGameListModule::Response, id, code, name, gameCategory, description, publish,
              containsJackPot, playable)

// A game's win amounts and number range, alike in its detail and in its pay table's game.
struct KenoWinTokens {
    // Two amounts for two currencies. They are doubles, so compare computed sums with a tolerance,
    // not for exact equality.
    double gameTokens = 0, sweepTokens = 0;
};
// The range arrives from the server, so a board should be built from these values and not from
// fixed numbers. All three start at 0, which marks a record not yet filled.
struct KenoNumberInformation {
    int32_t startingNumber = 0, endingNumber = 0, randomNumberGenerate = 0;
};

CASINO_RECORD(KenoWinTokens, gameTokens, sweepTokens)
CASINO_RECORD(KenoNumberInformation, startingNumber, endingNumber, randomNumberGenerate)

// One game's detail; the info pages show its rules texts.
struct GameDetailByGameIdModule {
    using WinTokens = KenoWinTokens;
    using BigWin = WinTokens;
    using MegaWin = WinTokens;
    using NumberInformation = KenoNumberInformation;
    struct Response {
        bool deleted = false;
        std::string id, code, name, gameCategory, gameSubCategory, description;
        bool publish = false, verify = false;
        std::string webDescription, photoId;
        engine::Json generalRules;
        // Written with the module's name, as are the two win amounts below; these are aliases of
        // the shared records, so code written for this detail also accepts the pay table's values.
        GameDetailByGameIdModule::NumberInformation numberInformation;
        // MegaWin and BigWin are aliases of one type, so the compiler will not notice if the two
        // are swapped.
        GameDetailByGameIdModule::MegaWin megaWin;
        GameDetailByGameIdModule::BigWin bigWin;
        // The bonus and jackpot rules are found only here; the pay table's KenoGame has basicRules
        // alone.
        std::string basicRules, bonusGameRules, jackpotRules;
        // Raw JSON here, though the lobby list reads playable as a bool, so check its kind before
        // using it as a flag.
        engine::Json playable;
        int32_t sortOrder = 0;
        // A plain bool, so absent and false look alike here, unlike in the lobby list's optional.
        bool containsJackPot = false;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(GameDetailByGameIdModule::Response, deleted, id, code, name, gameCategory,
              gameSubCategory, description, publish, verify, webDescription, photoId, generalRules,
              numberInformation, megaWin, bigWin, basicRules, bonusGameRules, jackpotRules,
              playable, sortOrder, containsJackPot)

// Ticket configurations of a game; an array whose first entry the client uses.
struct GetTicketListByGameIdModule {
    struct Response {
        std::string id, ticketName, ticketCode;
        bool status = false;
        std::string ticketCategory, ticketSubCategory;
        // The limits on how many spots may be picked. Both start at 0, and nothing here checks a
        // pick against them.
        int32_t minimumSpots = 0, maximumSpots = 0;
        // One list of stakes per currency. The lists may differ in length, so an index chosen in
        // one must be checked again when the player changes currency.
        std::vector<double> gameTokenBetValue, sweepTokenBetValue;
        std::string ticketRuleDescription;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(GetTicketListByGameIdModule::Response, id, ticketName, ticketCode, status,
              ticketCategory, ticketSubCategory, minimumSpots, maximumSpots, gameTokenBetValue,
              sweepTokenBetValue, ticketRuleDescription)

// Pay table of a game and ticket; an array with one entry per currency and spot count.
struct PayTableByGameIdModule {
    using WinTokens = KenoWinTokens;
    using BigWin = WinTokens;
    using MegaWin = WinTokens;
    using NumberInformation = KenoNumberInformation;
    // An object with its own fields, unlike the plain string ids elsewhere in these records. The
    // nested types are declared in the order they are used: Id goes into Source, Source into
    // KenoGame, and both of those into KenoTicketConfiguration.
    struct Id {
        int32_t timestamp = 0;
        // The server's date form is not fixed (text or epoch number), so it is kept as sent.
        engine::Json date;
    };
    struct Source {
        PayTableByGameIdModule::Id id;
        std::string collectionName;
        engine::Json databaseName;
    };
    // Close to the detail's Response but a separate type: it adds target and source and lacks two
    // of the rules texts, so one cannot be assigned to the other.
    struct KenoGame {
        bool deleted = false;
        std::string id, code, name, gameCategory, gameSubCategory, description;
        bool publish = false, verify = false;
        std::string webDescription, photoId;
        engine::Json generalRules;
        PayTableByGameIdModule::NumberInformation numberInformation;
        PayTableByGameIdModule::MegaWin megaWin;
        PayTableByGameIdModule::BigWin bigWin;
        std::string basicRules;
        engine::Json playable;
        int32_t sortOrder = 0;
        bool containsJackPot = false;
        engine::Json target;
        PayTableByGameIdModule::Source source;
    };
    struct KenoTicketConfiguration {
        bool deleted = false;
        std::string id;
        // A second copy of the game: the pay table entry also has a kenoGame of its own. They are
        // independent values, and changing one leaves the other as it was.
        PayTableByGameIdModule::KenoGame kenoGame;
        std::vector<engine::Json> color;
        std::string ticketCode, ticketName, ticketCategory, ticketSubCategory;
        int32_t minimumSpots = 0, maximumSpots = 0;
        bool status = false;
        std::vector<double> gameTokenBetValue, sweepTokenBetValue;
        std::string ticketRuleDescription;
        engine::Json target;
        PayTableByGameIdModule::Source source;
    };
    // To find the entry for a ticket, match both gameTokenType and spot. Matching the spot count
    // alone could pick the other currency's payouts.
    struct Response {
        bool deleted = false;
        std::string id;
        PayTableByGameIdModule::KenoGame kenoGame;
        engine::Json kenoColor;
        PayTableByGameIdModule::KenoTicketConfiguration kenoTicketConfiguration;
        std::string gameTokenType;
        int32_t spot = 0;
        // Element k pays for k + 1 hits.
        std::vector<double> winPayout;
        // Index the payouts above with hits - 1, so three hits read winPayout[2]. No hits would
        // give index -1, and so must be handled first; also check the index against the size of
        // the list.
        std::string spotType;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(PayTableByGameIdModule::Id, timestamp, date)
CASINO_RECORD(PayTableByGameIdModule::Source, id, collectionName, databaseName)
CASINO_RECORD(PayTableByGameIdModule::KenoGame, deleted, id, code, name, gameCategory,
              gameSubCategory, description, publish, verify, webDescription, photoId, generalRules,
              numberInformation, megaWin, bigWin, basicRules, playable, sortOrder, containsJackPot,
              target, source)
CASINO_RECORD(PayTableByGameIdModule::KenoTicketConfiguration, deleted, id, kenoGame, color,
              ticketCode, ticketName, ticketCategory, ticketSubCategory, minimumSpots, maximumSpots,
              status, gameTokenBetValue, sweepTokenBetValue, ticketRuleDescription, target, source)
CASINO_RECORD(PayTableByGameIdModule::Response, deleted, id, kenoGame, kenoColor,
              kenoTicketConfiguration, gameTokenType, spot, winPayout, spotType)

// Opens a play session; its id goes with every draw and the session close.
struct KenoGameSessionCreateModule {
    // A session belongs to one currency and one game, so changing either calls for a new session.
    struct Request {
        std::string gameTokenType;
        std::string kenoGameId;
    };
    struct Response {
        std::string id, gameTokenType;
        // A double holds whole numbers exactly up to 2^53, so even an epoch time in milliseconds
        // fits, which int32_t could not hold.
        double expiryAt = 0;
        std::string ipAddress;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(KenoGameSessionCreateModule::Request, gameTokenType, kenoGameId)
CASINO_RECORD(KenoGameSessionCreateModule::Response, id, gameTokenType, expiryAt, ipAddress)

// Features of a game; an array.
struct GetFeatureByGameIdModule {
    // An entry can be listed and still be switched off, so look at isEnable as well as the code.
    // It starts false, which leaves a feature off unless the server says otherwise.
    struct Response {
        std::string code, name, eventType, featureType;
        bool isEnable = false;
        std::string gameTokenType;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(GetFeatureByGameIdModule::Response, code, name, eventType, featureType, isEnable,
              gameTokenType)

// Set-up of a triggered extra-ball feature.
struct GetFeatureDetailByFeatureIdModule {
    struct KenoGameConfig {
        // The extra-ball round has its own number range and pick count, separate from the
        // KenoNumberInformation of the main game.
        int32_t startingNumber = 0, endingNumber = 0, spotSelection = 0, randomNumberGenerate = 0;
        // Raw JSON, so it cannot be read like the winPayout list of the main pay table.
        engine::Json featurePaytables;
    };
    struct Response {
        engine::Json featureOptions;
        // Empty when the server sends none, so the extra-ball screen can tell.
        std::optional<GetFeatureDetailByFeatureIdModule::KenoGameConfig> kenoGameConfig;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(GetFeatureDetailByFeatureIdModule::KenoGameConfig, startingNumber, endingNumber,
              spotSelection, randomNumberGenerate, featurePaytables)
CASINO_RECORD(GetFeatureDetailByFeatureIdModule::Response, featureOptions, kenoGameConfig)

// Jackpots of a game; an array.
struct GetJackpotByGameIdModule {
    struct Response {
        // operators is a single string despite its plural name; it is not split here.
        std::string code, name, kenoEventType, kenoJackpotType, gameTokenType, operators;
        bool isEnable = false;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(GetJackpotByGameIdModule::Response, code, name, kenoEventType, kenoJackpotType,
              gameTokenType, operators, isEnable)

// Piggy jackpot balances of a game; an array.
struct GetPiggyBalanceByGameIdModule {
    struct Response {
        std::string id, gameTokenType;
        // The balance belongs to the currency in gameTokenType, so pick the entry by that field
        // and do not add entries of different currencies.
        double tokens = 0;
        engine::Json gameJackpot;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(GetPiggyBalanceByGameIdModule::Response, id, gameTokenType, tokens, gameJackpot)

// Plays the extra-ball feature with the spots the player picked.
struct PlayExtraKenoGameAsFeatureModule {
    // Carries two session ids: the feature's play session and the keno session it was won in. Both
    // are strings, so a swap would compile.
    struct Request {
        std::string gamePlaySessionId;
        std::string kenoGameSessionId;
        std::vector<int32_t> selectedSpots;
    };
    struct Token {
        double gameTokens = 0, sweepTokens = 0;
    };
    struct Response {
        int32_t freeRounds = 0;
        double totalWin = 0;
        // Empty when the server sends no balances.
        std::optional<PlayExtraKenoGameAsFeatureModule::Token> token;
        // Starts at 0, while the add-on spot's multiplier in a normal draw starts at 1.
        // Multiplying a win by this one without a check would turn it into 0 if it was never
        // filled.
        int32_t multiplier = 0;
        double bigWin = 0, megaWin = 0;
        std::vector<int32_t> randomGeneratedSpots, matchingSpots;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(PlayExtraKenoGameAsFeatureModule::Request, gamePlaySessionId, kenoGameSessionId,
              selectedSpots)
CASINO_RECORD(PlayExtraKenoGameAsFeatureModule::Token, gameTokens, sweepTokens)
CASINO_RECORD(PlayExtraKenoGameAsFeatureModule::Response, freeRounds, totalWin, token, multiplier,
              bigWin, megaWin, randomGeneratedSpots, matchingSpots)

// One draw: the ticket goes up, the server draws twenty numbers and decides every win.
struct KenoSpotsDrawnModule {
    // spots and selectedSpots are sent side by side and nothing derives one from the other, so the
    // caller must fill both and keep them in step.
    struct Request {
        double betToken = 0;
        std::string kenoGameSessionId, kenoTicketId;
        std::vector<int32_t> selectedSpots;
        int32_t spots = 0;
        std::string spotType;
    };
    // The extra numbers and their matches are kept apart from the main draw's lists of the same
    // kind, so a display of all hits has to read both.
    struct AddOnSpot {
        int32_t extraSpot = 0;
        std::vector<int32_t> randomGeneratedSelectedExtraSpots, matchingSpots;
        // Starts at 1, so a round without an add-on leaves a win unchanged when multiplied: 5 × 1
        // = 5.
        double multiplier = 1;
        double addOnWin = 0;
    };
    // Has no members, so nothing the server puts in this object is kept.
    struct ColorMatchCount {};
    struct Jackpot {
        std::string id, code, name, kenoEventType, kenoJackpotType;
        // The number of matches that goes with this jackpot, next to the amount won; several
        // jackpots can come with one draw, as the answer holds a list.
        int32_t spotMatches = 0;
        double win = 0;
        std::vector<engine::Json> color;
    };
    struct Feature {
        std::string id, name, code, gameFeaturePlaySessionId;
    };
    struct PiggyPots {
        double NN = 0;
    };
    struct Token {
        double gameTokens = 0, sweepTokens = 0;
    };
    // Holds the whole outcome of a round, so the client has only to show it. Every part is present
    // even if the server left it out, and then keeps its starting value.
    struct Response {
        KenoSpotsDrawnModule::AddOnSpot addOnSpot;
        std::vector<int32_t> randomGeneratedSpots, matchingSpots;
        engine::Json generatedColors;
        KenoSpotsDrawnModule::ColorMatchCount colorMatchCount;
        engine::Json evenOddMatchGeneratedSpots;
        // The amounts come as separate figures, and totalWin is not computed or checked here. Show
        // it as received and do not add the parts to it, or wins could be counted twice.
        double spotWin = 0, bigWin = 0, megaWin = 0, totalWin = 0;
        // Balances after the round; the client keeps its own running figure instead.
        KenoSpotsDrawnModule::Token token;
        // Sent with every draw, so a client that tracks the session's end should take the newest
        // value over the expiryAt it got on opening.
        double gameSessionExpiryAt = 0;
        engine::Json sessionSpotCount;
        std::vector<KenoSpotsDrawnModule::Jackpot> jackpots;
        KenoSpotsDrawnModule::PiggyPots piggyPots;
        // May be empty or hold several entries, so loop over it rather than reading the first.
        std::vector<KenoSpotsDrawnModule::Feature> features;
        int32_t remainingFreeRounds = 0;
    };
    using FieldErrorDetails = KenoFieldErrorDetails;
    using Error = KenoError;
};

CASINO_RECORD(KenoSpotsDrawnModule::Request, betToken, kenoGameSessionId, kenoTicketId,
              selectedSpots, spots, spotType)
CASINO_RECORD(KenoSpotsDrawnModule::AddOnSpot, extraSpot, randomGeneratedSelectedExtraSpots,
              matchingSpots, multiplier, addOnWin)
CASINO_RECORD(KenoSpotsDrawnModule::ColorMatchCount)
CASINO_RECORD(KenoSpotsDrawnModule::Jackpot, id, code, name, kenoEventType, kenoJackpotType,
              spotMatches, win, color)
CASINO_RECORD(KenoSpotsDrawnModule::Feature, id, name, code, gameFeaturePlaySessionId)
CASINO_RECORD(KenoSpotsDrawnModule::PiggyPots, NN)
CASINO_RECORD(KenoSpotsDrawnModule::Token, gameTokens, sweepTokens)
CASINO_RECORD(KenoSpotsDrawnModule::Response, addOnSpot, randomGeneratedSpots, matchingSpots,
              generatedColors, colorMatchCount, evenOddMatchGeneratedSpots, spotWin, bigWin,
              megaWin, totalWin, token, gameSessionExpiryAt, sessionSpotCount, jackpots, piggyPots,
              features, remainingFreeRounds)

// The session close's reply carries nothing the client reads.
struct KenoGameCloseSessionRequestData {};
// An empty field list still makes the type a record, so the close request can name a reply type
// like the other calls.
CASINO_RECORD(KenoGameCloseSessionRequestData)

}  // namespace client
