#pragma once

namespace engine {
class GameObject;
}

namespace client {

// The lobby's rewards and redeem controls: the daily bonus panel with its view and coin
// stream, the bonus list button and the redeem control, bound to the footer and header of
// `canvas` (the lobby canvas).
void AddLobbyRewards(engine::GameObject* canvas);

// The screens these open: the bonus list and the redeem screen.
void RegisterRewardScreens();

}  // namespace client
