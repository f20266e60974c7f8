#pragma once

namespace client::velvetto {

// The scene of the poster game, opened by name (the setting startScene).
inline constexpr const char* kVelvettoScene = "VelvettoBonus";

// Registers the scene: three ladies on a stage with their amounts and light rows, ten poster
// slots (as many as the longest hidden sequence), the score board and the reward trail.
void RegisterVelvettoScene();

}  // namespace client::velvetto
