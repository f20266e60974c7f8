/*
 * Keeps the count of remaining chances and swaps icon sprites to match.
 */
#include "client/bonus/frame/ChanceCounter.h"

#include "engine/ui/Graphic.h"

namespace client {

void ChanceCounter::Restart(int chances) {
    hasChance = true;
    maxCount = count = chances;
    UpdateUI();
}

void ChanceCounter::Decrease(int by) {
    OnLose(by);
    // A loss may exceed what is left: count 2 less 3 gives -1, which is put back to 0 and clears
    // hasChance.
    count -= by;
    if (count <= 0) {
        count = 0;
        hasChance = false;
    }
    UpdateUI();
}

void ChanceCounter::MarkLost(int number) {
    // Numbers start at 1, so chance 1 is icons[0].
    if (number < 1 || number > int(icons.size())) return;
    if (engine::Image* icon = icons[size_t(number - 1)].get()) icon->sprite = lostSprite;
}

void ChanceCounter::MarkAllLive() {
    for (auto& icon : icons)
        if (engine::Image* i = icon.get()) i->sprite = liveSprite;
}

}  // namespace client
