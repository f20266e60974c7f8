/*
 * Swaps a reel cell between its normal and blurred picture whenever its reel broadcasts the
 * change, listening from OnEnable to OnDisable.
 */
#include "client/slots/SymbolScript.h"

#include "client/slots/ReelScript.h"
#include "engine/render/SpriteRenderer.h"

namespace client {

void SymbolScript::ChangeToNormalIcon() {
    if (spriteRenderer) spriteRenderer->sprite = normalIcon;
}

void SymbolScript::ChangeToBlurIcon() {
    if (spriteRenderer) spriteRenderer->sprite = blurIcon;
}

void SymbolScript::OnEnable() {
    ReelScript* reel = reelScript.get();
    if (!reel) return;
    // The ids are kept so OnDisable can remove exactly these listeners; otherwise each re-enabling
    // would add another pair.
    blurSubscription_ = reel->blurSymbolBroadcast.Add(this, [this] { ChangeToBlurIcon(); });
    normalSubscription_ = reel->normalSymbolBroadcast.Add(this, [this] { ChangeToNormalIcon(); });
}

void SymbolScript::OnDisable() {
    ReelScript* reel = reelScript.get();
    if (!reel) return;
    reel->blurSymbolBroadcast.Remove(blurSubscription_);
    reel->normalSymbolBroadcast.Remove(normalSubscription_);
}

}  // namespace client
