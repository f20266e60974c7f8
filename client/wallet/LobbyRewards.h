#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace client {

// The lobby's rewards and redeem controls: the daily bonus panel with its view and coin
// stream, the bonus list button and the redeem control, bound to the footer and header of
// `canvas` (the lobby canvas); the header's two balances are handed in.
void AddLobbyRewards(engine::GameObject* canvas, engine::Text* headerGame,
                     engine::Text* headerSweep);

// The screens these open: the bonus list and the redeem screen.
void RegisterRewardScreens();

}  // namespace client
