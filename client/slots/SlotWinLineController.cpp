/*
 * Draws pay lines by turning a line's row numbers into points at the cell anchors and handing them
 * to a line renderer. The single reused line and the one-per-index lines share the same creation,
 * colouring and shaping steps. Each created object is recorded in one list, so clearing destroys
 * them together. SetColorList has to run before drawing for the palette to take effect.
 */
#include "client/slots/SlotWinLineController.h"

#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalAudio.h"
#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTweens.h"

namespace client {

std::vector<engine::Ref<engine::Transform>>& WinLinePositions::Row(int row) {
    switch (row) {
        case 0:
            return row_0;
        case 1:
            return row_1;
        case 2:
            return row_2;
        // Covers row 3 and any other number as well, so callers must check the range first, as
        // Anchor does.
        default:
            return row_3;
    }
}

engine::Transform* WinLinePositions::Anchor(int row, int column) const {
    if (row < 0 || row >= kRowCount || column < 0 || column >= int(Row(row).size())) return nullptr;
    return Row(row)[column].get();
}

void SlotWinLineController::SetColorList(int payLineCount) {
    lineColorList.clear();
    if (!winLineSO) return;
    for (int i = 0; i < payLineCount; ++i)
        lineColorList.insert(lineColorList.end(), winLineSO->colorList.begin(),
                             winLineSO->colorList.end());
}

engine::Color SlotWinLineController::GetLineColor(int index) const {
    if (index < 0 || index >= int(lineColorList.size())) return {};
    return lineColorList[index];
}

void SlotWinLineController::DrawSingleWinLineRed(int payLineIndex) {
    PlayPaylineSound();
    // NewLine also enters this line in lineObjectList, so ClearLineRend destroys it with the
    // others.
    if (!lineRend) lineRend = NewLine();
    Shape(lineRend.get(), payLineIndex);
}

void SlotWinLineController::DrawMultipleWinLineRed(const std::vector<int>& payLineIndexList) {
    PlayPaylineSound();
    // One sound covers the whole set. Lines from earlier draws stay until ClearLineRend, as each
    // index adds a new object.
    for (int index : payLineIndexList) Shape(NewLine(), index);
}

void SlotWinLineController::ClearLineRend() {
    for (auto& line : lineObjectList)
        if (line) engine::Destroy(line.get());
    lineObjectList.clear();
}

std::vector<engine::Vec3> SlotWinLineController::LinePoints(int payLineIndex) const {
    std::vector<engine::Vec3> points;
    const auto* store = Classes::instance.get();
    if (!store || payLineIndex < 0 ||
        payLineIndex >= int(store->slotGamePayLinesDataRes.payLines.size())) {
        engine::Log::Warning("no pay line " + std::to_string(payLineIndex) + " to draw");
        return points;
    }
    const auto& rows = store->slotGamePayLinesDataRes.payLines[payLineIndex];
    for (int c = 0; c < int(rows.size()); ++c) {
        // Only four rows have anchors; a column naming another row gets no point.
        const engine::Transform* anchor = winLinePositions.Anchor(rows[c], c);
        if (!anchor) continue;
        const engine::Vec3 p = anchor->position();
        points.push_back({p.x, p.y, 0});
    }
    // Calling front or back on an empty vector is undefined, so a line without anchors ends here
    // and is drawn with no points.
    if (points.empty()) return points;
    // Copied by value, because the insert below shifts the elements and may reallocate. Anchors at
    // x -2, 0 and 2 without end transforms and with the default padding give x -2.95, -2, 0, 2 and
    // 2.95.
    const engine::Vec3 first = points.front(), last = points.back();
    const auto* start = winLinePositions.lineStartPos.get();
    const auto* end = winLinePositions.lineEndPos.get();
    points.insert(points.begin(),
                  {start ? start->position().x : first.x - lineEdgePadding, first.y, 0});
    points.push_back({end ? end->position().x : last.x + lineEdgePadding, last.y, 0});
    return points;
}

void SlotWinLineController::PlayPaylineSound() {
    auto* audio = AudioManager::instance.get();
    // Returning here also skips the ducking, so the music is not lowered for a sound that would
    // not be heard.
    if (!audio || !AudioManager::IsSFX() || AudioManager::SFXVolume() <= 0) return;
    auto* snaps = SnapShotHandler::instance.get();
    audio->StartRoutine(audio->DuckSound(
        snaps ? snaps->fadeOutSnap : nullptr, snaps ? snaps->baseMusic_Snap : nullptr,
        snaps ? snaps->paylineWinDuckDelay : 1.0f, GlobalAudio::paylineMatch, ""));
}

engine::LineRenderer* SlotWinLineController::NewLine() {
    const engine::GameObject* templ = nullptr;
    if (winLineSO)
        templ =
            (useAnimatedWinningLineObject ? winLineSO->lineRendObj : winLineSO->simpleLineRendObj)
                .get();
    engine::GameObject* parent = lineParent ? lineParent.get() : gameObject();
    // Without a template a bare object stands in, and the renderer is added below when the object
    // has none, so a line is made either way.
    engine::GameObject* copy =
        templ ? engine::Instantiate(templ, parent) : engine::GameObject::Create("WinLine", parent);
    copy->SetActive(true);
    auto* line = copy->GetComponent<engine::LineRenderer>();
    if (!line) line = copy->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = payLineWidth;
    lineObjectList.emplace_back(copy);
    // The scroll repeats without end: linear easing keeps its speed even, and each 2 s pass starts
    // again from the first offset.
    if (useAnimatedWinningLineObject)
        engine::Tween::MaterialOffset(line->GetOwnMaterial(), "_MainTex", {-10, -1}, 2.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    return line;
}

void SlotWinLineController::Shape(engine::LineRenderer* line, int payLineIndex) const {
    line->startColor = line->endColor = GetLineColor(payLineIndex);
    line->SetPositions(LinePoints(payLineIndex));
}

}  // namespace client
