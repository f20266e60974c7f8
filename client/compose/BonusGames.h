#pragma once

namespace client {

// Registers every bonus game by its template name ("BonusGames/<Name>"), the stand-alone
// colour-jar scene, and the parts some bonus games add to their slot's scene.
void RegisterBonusGames();

}  // namespace client
