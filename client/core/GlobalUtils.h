#pragma once

#include <string>
#include <string_view>

namespace engine {
class CanvasScaler;
}

namespace client {

class GlobalUtils {
  public:
    static std::string DeviceType() { return "ANDROID"; }
    // An amount as the player sees it: two decimals ("F2").
    static std::string F2(double amount);
    // A number in the general format: no fixed decimals ("5", "0.5", "1.25").
    static std::string General(double amount);
    // A number as the profile canvas writes it: 1234.5, no trailing zeros, no separators.
    static std::string Number(double value);
    // The stored lobby code, "_", then the device type: the Device-Action header.
    static std::string DeviceActionForHeader();
    // A lobby code goes into a request header: 1 to 32 letters, digits, "_" or "-".
    static bool IsLobbyCode(std::string_view code);
    // Stores the signed-in player's lobby code under LOBBY_CODE; a code that is not one is
    // refused (logged, never its value) and the key removed, so no older player's code stays.
    static void StoreLobbyCode(std::string_view code);
    // The stored lobby code; one that is not a lobby code is dropped from the store and reads
    // as empty.
    static std::string StoredLobbyCode();
    static std::string Base64Encode(std::string_view text);
    // Standard Base64 with canonical padding and nothing else (no blanks, no line breaks);
    // anything else gives the empty string.
    static std::string Base64Decode(std::string_view base64);
    // The request-log sink: it keeps nothing. Developer builds see the lines in the debug log,
    // redacted like every log line.
    static void CreateTextFileAndAppendString(std::string_view receiveMsg);
    // Landscape 1920 x 1080 matching height, or portrait 1080 x 1920 matching width while a
    // portrait game is open; the lobby is always landscape.
    static void OnChangeCanvasRes(engine::CanvasScaler* canvasReff);
};

}  // namespace client
