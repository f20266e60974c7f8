#pragma once

#include <string>

namespace client {

// The currency of play; requests carry the value's name as text.
enum class SlotGameTokenType { GAME_TOKEN = 0, SWEEP_TOKEN = 1 };

inline std::string ToString(SlotGameTokenType t) {
    return t == SlotGameTokenType::SWEEP_TOKEN ? "SWEEP_TOKEN" : "GAME_TOKEN";
}

// "SWEEP_TOKEN" gives the sweep currency; anything else the game currency.
inline SlotGameTokenType ParseSlotGameTokenType(const std::string& name) {
    return name == "SWEEP_TOKEN" ? SlotGameTokenType::SWEEP_TOKEN : SlotGameTokenType::GAME_TOKEN;
}

}  // namespace client
