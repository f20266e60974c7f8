#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/records/account/UpdateModule.h"

namespace client {

// A byte count as text: "0B", "1.5KB", "3MB".
std::string SizeToString(int64_t size);

// This build may run when its version equals the published production or review version,
// exactly; a missing field never matches.
bool VersionAccepted(const std::string& buildVersion, const UpdateModule::Response& published);

// The player data a hosting page hands over, decrypted and checked.
struct PlayerDataHandOver {
    std::string refreshToken;
    std::string lobbyCode;
    std::string gameId;  // the browser build's: the game the page opens
};
// Empty when the JSON, a ciphertext or a value is not acceptable; the reason is logged, never
// the values. The lobby code goes into a request header, so it must look like one. With
// `withGameId` (the browser build's hand-over) the text is at most 16 KiB and a third key
// names the game, 1 to 64 of [A-Za-z0-9_-], as the lobby checks ids.
std::optional<PlayerDataHandOver> ReadPlayerData(const std::string& jsonData,
                                                 bool withGameId = false);

// "Loading ..." / "Downloading ..." with the fraction as a whole percentage, or the
// completed text once it passes 100.
std::string ProgressText(const char* doing, const char* done, float fraction);

// The whole tenths of a bar (0, 10, ... 100 percent) reached since the last call, each once
// and lowest first. A transcript that reports these reads the same whatever fraction each
// frame happened to see of a download running in real time.
class ProgressTenths {
  public:
    std::vector<int> Reached(float fraction);

  private:
    int nextPercent_ = 0;
};

}  // namespace client
