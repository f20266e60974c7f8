#pragma once

#include <optional>
#include <string>

namespace devserver {

struct State;

// The hosting page's cipher, written apart from the client's: AES-256-CBC with PKCS#7
// padding under a 32-character key and a 16-character IV, as standard Base64. Empty when the
// key or IV has the wrong length.
std::optional<std::string> PageEncipher(const std::string& key, const std::string& iv,
                                        const std::string& text);

// Opens a session of the demo player and returns the page's hand-over for it: enciphered
// keys "refreshToken", "lobbyCode" and "gameId" with enciphered values (the session's refresh
// token, the lobby's code, the first slot's id). Throws std::invalid_argument for a key or IV
// of the wrong length.
std::string PageHandoverJson(State& state, const std::string& key, const std::string& iv);

}  // namespace devserver
