/*
 * Spins one reel by rewriting the pictures of a fixed set of cells while an animator moves them.
 * BuildReelAnimator ties key frames to ReelScript's methods: blur at the start, one new symbol per
 * spin cycle, then the result, the normal pictures and the stop report. ReelStateMachine watches
 * the isSpinning flag and chooses the state, so code that starts or stops a reel only has to set
 * the flag.
 */
#include "client/slots/ReelScript.h"

#include <string_view>

#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SymbolScript.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"

namespace client {

using Names = ReelAnimatorNames;

void ReelScript::Start() {
    // The index comes from the parent, since this object sits inside the reel's own object and its
    // siblings are not the other reels.
    if (engine::GameObject* parent = gameObject()->parent()) reelIndex = parent->GetSiblingIndex();
    listReelSymbolObject.clear();
    // Children without a symbol script are left out, so a cell's index here can be lower than its
    // child index.
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (auto* cell = gameObject()->GetChild(i)->GetComponent<SymbolScript>())
            listReelSymbolObject.emplace_back(cell);
}

void ReelScript::BroadcastBlurSymbolMethod() {
    // Reopens the reel for a result; while this stays true SetSlotSymbolResult does nothing.
    hasResultSet = false;
    blurSymbolBroadcast.Invoke();
}

void ReelScript::BroadcastNormalSymbolMethod() {
    normalSymbolBroadcast.Invoke();
}

void ReelScript::InitialReelSymbol(int symbolIndex) {
    indexValueOfDesiredIcon = symbolIndex;
}

// Gives one cell the next symbol of the strip and moves both indexes on. The cell index counts
// down and the strip index counts up, each wrapping: with 5 cells the order is 4, 3, 2, 1, 0, 4.
void ReelScript::ChangeSymbol() {
    const int cells = int(listReelSymbolObject.size());
    const int strip = int(listReelSymbolStringShuffled.size());
    SlotIconSetter* setter = SlotIconSetter::Instance.get();
    if (cells == 0 || strip == 0 || !setter || !setter->slotDataSO) return;
    if (indexValueOfDesiredIcon < 0 || indexValueOfDesiredIcon >= cells)
        indexValueOfDesiredIcon = cells - 1;
    // SetRandomSymbolStringList can swap in a shorter strip without touching this index, so it is
    // checked before each use.
    if (indexValueOfRandomSymbol < 0 || indexValueOfRandomSymbol >= strip)
        indexValueOfRandomSymbol = 0;
    const std::string& code = listReelSymbolStringShuffled[size_t(indexValueOfRandomSymbol)];
    if (SymbolScript* cell = listReelSymbolObject[size_t(indexValueOfDesiredIcon)].get()) {
        // This runs every few frames on every spinning reel: one look-up, and the pictures
        // copied into the strings the cell already has.
        if (const SymbolData* symbol = setter->slotDataSO->FindSymbol(code)) {
            cell->normalIcon = symbol->normalIcon;
            cell->blurIcon = symbol->blurIcon;
        } else {
            // Used for a code that FindSymbol doesn't know; each picture is then asked for
            // separately.
            cell->normalIcon = setter->slotDataSO->GetSymbolSpriteFromCode(code, false);
            cell->blurIcon = setter->slotDataSO->GetSymbolSpriteFromCode(code, true);
        }
        cell->ChangeToBlurIcon();
    }
    // Both indexes advance even if the cell was gone, so the remaining cells keep their turn.
    indexValueOfRandomSymbol = (indexValueOfRandomSymbol + 1) % strip;
    indexValueOfDesiredIcon =
        indexValueOfDesiredIcon == 0 ? cells - 1 : indexValueOfDesiredIcon - 1;
}

// Places the server's result at most once between two spin starts. If the spin answer is still
// empty it returns without setting hasResultSet, so another call could still place the result.
void ReelScript::SetSlotSymbolResult() {
    SlotController* controller = SlotController::instance.get();
    SlotIconSetter* setter = SlotIconSetter::Instance.get();
    if (hasResultSet || !controller || !setter || controller->spinResult.spin.empty()) return;
    setter->SetReelResult(reelIndex);
    hasResultSet = true;
}

void ReelScript::StopSpinMethod(int) {
    ++stopReelCount;
    engine::Log::Info("STOP REEL=" + std::to_string(stopReelCount));
    if (AudioManager* audio = AudioManager::instance.get())
        audio->PlaySound(GlobalAudio::stopSpinSFX);
}

void ReelScript::SetRandomSymbolStringList(std::vector<std::string> list) {
    listReelSymbolStringShuffled = std::move(list);
}

// spinStart runs once into spinning, spinning loops until the state machine ends it, and spinStop
// runs once back to idle. The callbacks hold a reference and test it on each call, because the
// animator may outlive the reel.
void BuildReelAnimator(engine::Animator& animator, engine::Ref<ReelScript> reel,
                       const ReelAnimatorSet& set) {
    animator.AddState(Names::idle, 1, true);
    animator.AddState(Names::spinStart, set.spinStartLength, false, Names::spinning);
    animator.AddState(Names::spinning, set.spinCycleLength, true);
    animator.AddState(Names::spinStop, set.stopLength, false, Names::idle);
    animator.AddEvent(Names::spinStart, 0, [reel] {
        if (ReelScript* r = reel.get()) {
            // The result flag is cleared and the cells blurred before the first ChangeSymbol,
            // which then begins at the last cell.
            r->BroadcastBlurSymbolMethod();
            r->InitialReelSymbol(int(r->listReelSymbolObject.size()) - 1);
        }
    });
    // Sits at time 0 of a looping state, so each cycle changes one symbol and spinCycleLength sets
    // how fast the strip passes.
    animator.AddEvent(Names::spinning, 0, [reel] {
        if (ReelScript* r = reel.get()) r->ChangeSymbol();
    });
    animator.AddEvent(Names::spinStop, set.resultAt, [reel] {
        if (ReelScript* r = reel.get()) r->SetSlotSymbolResult();
    });
    animator.AddEvent(Names::spinStop, set.normalAt, [reel] {
        if (ReelScript* r = reel.get()) r->BroadcastNormalSymbolMethod();
    });
    animator.AddEvent(Names::spinStop, set.stopReportAt, [reel] {
        if (ReelScript* r = reel.get()) r->StopSpinMethod(r->reelIndex);
    });
}

// Compares the flag with the current state once per frame, so a flag raised and lowered again
// between two checks while idle starts nothing.
void ReelStateMachine::LateUpdate() {
    // A copy made by Instantiate carries the original's handle: only its own animator counts.
    engine::Animator* animator = animator_.get();
    if (!animator || animator->gameObject() != gameObject())
        animator_ = animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // Sized once: this runs every frame for every reel.
    static constexpr std::string_view kIsSpinning = Names::isSpinning, kIdle = Names::idle,
                                      kSpinStart = Names::spinStart, kSpinning = Names::spinning;
    const bool spinning = animator->GetBool(kIsSpinning);
    const std::string_view state = animator->currentState();
    // A stop during spinStart goes straight to spinStop without reaching spinning. A start during
    // spinStop matches neither case and waits until the state is idle, so a running stop always
    // gets to its end.
    if (spinning && state == kIdle)
        animator->Play(kSpinStart);
    else if (!spinning && (state == kSpinStart || state == kSpinning))
        animator->Play(Names::spinStop);
}

}  // namespace client
