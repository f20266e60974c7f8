/*
 * Turns game records into lobby tiles in two steps. SlotTileFields, KenoTileFields and
 * FishPlaceholderFields fill a GameTileFields, the first two through the shared FieldsOf, and
 * CreateGameTile copies the template and writes those fields into its PreloadAddressables. Whether
 * a game can be played is settled in the first step; the second copies the flag as it is.
 */
#include "client/lobby/GameTiles.h"

#include <algorithm>

#include "client/core/WebApiUrls.h"
#include "client/lobby/PreloadAddressables.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"

namespace client {

namespace {

bool IsPortrait(const std::string& code, const std::vector<std::string>& portraitGamelist) {
    return std::find(portraitGamelist.begin(), portraitGamelist.end(), code) !=
           portraitGamelist.end();
}

// Works for any record type with these member names. The lobby code is a separate argument because
// slot records bring their own while keno tiles use WebApiUrls::LobbyCode.
template <class Record>
GameTileFields FieldsOf(const Record& game, std::string lobbyCode,
                        const std::vector<std::string>& portraitGamelist) {
    GameTileFields f;
    f.objectName = game.name;
    f.gameID = game.id;
    f.gameCode = game.code;
    f.gameName = game.name;
    f.lobbyCode = std::move(lobbyCode);
    f.isPublished = game.publish;
    f.gameCategory = game.gameCategory;
    f.isPortraitGame = IsPortrait(game.code, portraitGamelist);
    f.containsJackPot = game.containsJackPot;
    f.isPlayable = game.playable;
    // Only games marked playable are tested, so one already marked unplayable logs no warning. A
    // playable game with code "a/b" still gets its tile, with isPlayable turned to false.
    if (f.isPlayable && !(IsPlainId(game.code) && IsPlainId(game.id))) {
        engine::Log::Warning("game \"" + game.name + "\" has an unusable code or id; not playable");
        f.isPlayable = false;
    }
    return f;
}

}  // namespace

// Explicit character ranges keep the result independent of the locale. "Lucky-7_a" passes; "a b",
// "a.b", an empty text and one of 65 characters do not.
bool IsPlainId(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

GameTileFields SlotTileFields(const GameList::Response& game,
                              const std::vector<std::string>& portraitGamelist) {
    return FieldsOf(game, game.lobbyCode, portraitGamelist);
}

GameTileFields KenoTileFields(const GetKenoGameListModule::Response& game,
                              const std::vector<std::string>& portraitGamelist) {
    return FieldsOf(game, WebApiUrls::LobbyCode, portraitGamelist);
}

// isPlayable and isPublished keep their default of false, so the placeholder gets a tile that is
// not marked playable.
GameTileFields FishPlaceholderFields(const std::vector<std::string>& portraitGamelist) {
    GameTileFields f;
    f.objectName = "Fish Name";
    f.gameID = "gameInfo.id";
    f.gameCode = "OB";
    f.gameName = "Fish Name";
    f.lobbyCode = WebApiUrls::LobbyCode;
    f.gameCategory = "FISH";
    f.isPortraitGame = IsPortrait("FI", portraitGamelist);
    f.containsJackPot = false;
    return f;
}

// Null does not always mean that no tile was made: a template without PreloadAddressables still
// gives an active, named copy.
PreloadAddressables* CreateGameTile(const engine::GameObject* tileTemplate,
                                    engine::GameObject* parent, const GameTileFields& fields) {
    if (!tileTemplate) return nullptr;
    engine::GameObject* tile = engine::Instantiate(tileTemplate, parent);
    if (!tile) return nullptr;
    tile->name = fields.objectName;
    auto* preload = tile->GetComponent<PreloadAddressables>();
    if (preload) {
        preload->gameID = fields.gameID;
        preload->gameCode = fields.gameCode;
        preload->gameName = fields.gameName;
        preload->lobbyCode = fields.lobbyCode;
        preload->isPublished = fields.isPublished;
        preload->gameCategory = fields.gameCategory;
        preload->isPortraitGame = fields.isPortraitGame;
        // An empty optional leaves the flag that came with the template; a present false
        // overwrites it.
        if (fields.containsJackPot) preload->containsJackPot = *fields.containsJackPot;
        preload->isPlayable = fields.isPlayable;
    }
    tile->SetActive(true);
    tile->transform()->localScale = engine::Vec3::One();
    tile->transform()->SetLocalPosition({0, 0, 0});
    return preload;
}

void RandomiseDecoration(engine::GameObject* tile) {
    engine::GameObject* decoration = tile ? tile->Find("bg/Decoration") : nullptr;
    // Tiles with the same animation drift apart this way; at 0.65 a 2-second loop takes about 3.1
    // seconds.
    if (auto* animation =
            decoration ? decoration->GetComponent<engine::SkeletonAnimation>() : nullptr)
        animation->timeScale = engine::Random::Range(0.65f, 1.0f);
}

}  // namespace client
