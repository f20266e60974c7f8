/*
 * Fills the keno help once and then switches between its pages. Start builds the pay table from
 * the stored replies, writes the rule texts and starts SettleLayout to let the layout come to
 * rest. Paging goes through ChangeUI to ShowPage and ShowAlone, which leaves one content group
 * visible. currentPage is shared state: the buttons and OnEnable set it before calling ChangeUI,
 * and SettleLayout reads it to restore the page that is open when it finishes.
 */
#include "client/keno/KenoGameInfoPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "engine/Transcript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Vec2 kCellSize{130, 55};
constexpr int kValueFontSize = 32;

// Gives null for a missing root, path or text component alike, so callers need a single test.
engine::Text* TextAt(GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->GetComponent<engine::Text>() : nullptr;
}

void SetSize(GameObject* go, engine::Vec2 size) {
    if (auto* rect = go ? go->rectTransform() : nullptr) rect->sizeDelta = size;
}

// Activity and alpha are set separately because PayoutDetails needs content that is active, and so
// takes part in layout, while staying invisible at alpha 0.
void Show(engine::CanvasGroup* content, bool shown, float alpha) {
    if (!content) return;
    content->alpha = alpha;
    content->gameObject()->SetActive(shown);
}

// Lays the parent out at once, since a new text can change its height. A null parent also ends
// here quietly, because dynamic_cast of null gives null.
void RebuildParent(engine::Text* text) {
    engine::Transform* parent = text ? text->transform()->parent() : nullptr;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(parent))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace

// Every opening starts on page 1, whichever page was showing when the panel was closed.
void KenoGameInfoPanel::OnEnable() {
    if (infoBlackBg) AnimationManager::OpenPopup(infoBlackBg.get(), true);
    SetupInitialUI();
    currentPage = 1;
    ChangeUI(1);
}

void KenoGameInfoPanel::Start() {
    PayoutDetails();
    ResetScrollRect();
}

// Builds the grid in a fixed order: a title row with one column per spot count, then copies of it
// as hit rows, then the values in the cells. It adds new rows without removing old ones, so it is
// meant to run once per panel, from Start.
void KenoGameInfoPanel::PayoutDetails() {
    // The three text pages are switched on but transparent, so they can be laid out while the
    // player sees only the pay table.
    for (auto* content : {rulesObj.get(), fireballObj.get(), bonusObj.get()})
        Show(content, true, 0);
    Show(paytableObj.get(), true, 1);

    const Classes* store = Classes::instance.get();
    if (!store) return;
    // One column per spot count of the currency of play, largest first; a repeated count
    // keeps its first entry.
    const std::string currency = ToString(GlobalData::SelectedTokenType());
    // These point into the store's own list, so they hold only while that list is unchanged; they
    // are used within this call and not kept.
    std::vector<const PayTableByGameIdModule::Response*> entries;
    std::set<int32_t> spots;
    // The insert stands last in the condition, so an entry of another currency does not use up a
    // spot count. With counts 5, 3, 5 in the right currency, the second 5 is dropped because the
    // set already has it.
    for (const auto& entry : store->payTableByGameIdRes)
        if (entry.gameTokenType == currency && entry.spot > 0 && spots.insert(entry.spot).second)
            entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->spot > b->spot; });

    if (payoutTemplate && payoutParent && !entries.empty()) {
        // The list is sorted downwards, so the first entry has the highest spot count, which is
        // also the highest number of hits to show.
        const int most = entries.front()->spot;
        GameObject* title = engine::Instantiate(payoutTemplate.get(), payoutParent.get());
        title->name = "TableTitle";
        engine::Transform* container = title->transform()->Find("SpotContainer");
        engine::Transform* spotTemplate = container ? container->Find("SpotTemplate") : nullptr;
        if (spotTemplate) {
            // Columns go into the title before any row is made, because the rows are copies of the
            // title and take their columns from it.
            for (const auto* entry : entries) {
                GameObject* column =
                    engine::Instantiate(spotTemplate->gameObject(), container->gameObject());
                // The name is the key by which the fill step finds this column again.
                column->name = std::to_string(entry->spot);
                if (engine::Text* label = TextAt(column, "Txt_Spot")) {
                    label->SetText(std::to_string(entry->spot) + "\nSPOTS");
                    label->color = kWhite;
                }
                column->SetActive(true);
            }
            spotTemplate->gameObject()->name.clear();
            engine::Destroy(spotTemplate->gameObject());
        }
        title->SetActive(true);
        if (engine::Text* hits = TextAt(title, "HitsContainer/Txt_Hits")) hits->color = kWhite;

        // One row per hit count, highest first. With spot counts 10 and 8 there are rows 10 down
        // to 1, each with columns 10 and 8. The row's name is the other half of the cell path.
        for (int h = most; h >= 1; --h) {
            GameObject* row = engine::Instantiate(title, payoutParent.get());
            row->name = std::to_string(h);
            SetSize(row, kCellSize);
            if (engine::Transform* hitsBox = row->transform()->Find("HitsContainer"))
                SetSize(hitsBox->gameObject(), kCellSize);
            if (engine::Text* hits = TextAt(row, "HitsContainer/Txt_Hits")) {
                hits->SetText(std::to_string(h));
                hits->color = kWhite;
            }
        }
        // Each column is found by its own spot count, so a gap in the counts costs nothing.
        for (const auto* entry : entries) {
            for (int h = most; h >= 1; --h) {
                // The path 7/SpotContainer/8 is the cell for 7 hits on 8 spots.
                const std::string path =
                    std::to_string(h) + "/SpotContainer/" + std::to_string(entry->spot);
                engine::Transform* cell = payoutParent->transform()->Find(path);
                if (!cell) continue;
                // winPayout starts at one hit, so h hits are at index h - 1. With {0, 2.5, 15} for
                // 3 spots, h = 3 gives 15X, h = 2 gives 2.5X, and h = 1 gives a dash. h = 5 lies
                // past the end, counts as 0 and also gives a dash.
                const double v =
                    size_t(h) <= entry->winPayout.size() ? entry->winPayout[size_t(h) - 1] : 0;
                if (auto* image = cell->GetComponent<engine::Image>()) {
                    image->sprite = v > 0 ? valued : nonValued;
                    image->color = kWhite;
                }
                SetSize(cell->gameObject(), kCellSize);
                engine::Text* label = TextAt(cell->gameObject(), "Txt_Spot");
                if (!label) continue;
                if (v > 0) {
                    label->color = kBlack;
                    label->SetFontSize(kValueFontSize);
                    label->SetText(fmt::format("{}X", v));
                } else {
                    label->SetText("-");
                }
            }
        }
    }

    // Outside texts: their markup is shown, never obeyed.
    const auto& detail = store->gameDetailByGameIdRes;
    // Pairs each text with a pointer to its string in the store, so nothing is copied before the
    // escape.
    const std::pair<engine::Text*, const std::string*> rules[] = {
        {gameRulesDescription.get(), &detail.basicRules},
        {jackpotRulesDescription.get(), &detail.jackpotRules},
        {fireballDescription.get(), &detail.bonusGameRules}};
    for (const auto& [text, value] : rules) {
        if (!text) continue;
        text->SetText(engine::RichText::Escape(*value));
        // Done while the pages are still active from the top of this method.
        RebuildParent(text);
    }
    StartRoutine(SettleLayout());
}

// Switches the three text pages off and, a frame later, on again, so their layout runs anew with
// the final texts. The pay table is not touched. Since this leaves all three active, the current
// page has to be shown again at the end.
engine::Routine KenoGameInfoPanel::SettleLayout() {
    co_await engine::NextFrame();
    for (auto* content : {rulesObj.get(), fireballObj.get(), bonusObj.get()})
        if (content) content->gameObject()->SetActive(false);
    co_await engine::NextFrame();
    for (auto* content : {rulesObj.get(), fireballObj.get(), bonusObj.get()})
        if (content) content->gameObject()->SetActive(true);
    // The page chosen meanwhile keeps its look.
    ShowPage(currentPage);
}

void KenoGameInfoPanel::ShowAlone(engine::CanvasGroup* content) {
    for (auto* other : {paytableObj.get(), rulesObj.get(), fireballObj.get(), bonusObj.get()})
        if (other && other != content) Show(other, false, 0);
    Show(content, true, 1);
}

void KenoGameInfoPanel::SetupInitialUI() {
    ShowAlone(paytableObj.get());
}

void KenoGameInfoPanel::RulesUI() {
    ShowAlone(rulesObj.get());
}

void KenoGameInfoPanel::FireballUI() {
    ShowAlone(fireballObj.get());
}

void KenoGameInfoPanel::BonusUI() {
    ShowAlone(bonusObj.get());
}

void KenoGameInfoPanel::ChangeUI(int page) {
    for (size_t i = 0; i < pageList.size(); ++i)
        if (pageList[i]) pageList[i]->SetActive(int(i) + 1 == page);
    engine::Transcript::Emit("keno info", {{"page", int64_t(page)}});
    ShowPage(page);
}

void KenoGameInfoPanel::ShowPage(int page) {
    if (page == 1) {
        SetupInitialUI();
    } else if (page == 2) {
        RulesUI();
    } else if (page == 3) {
        // The flags decide what page 3 holds. If both are set the fireball rules show, because the
        // later ShowAlone hides the bonus content.
        if (isGameHaveBonus) BonusUI();
        if (isGameHaveFireball) FireballUI();
    }
}

void KenoGameInfoPanel::ResetScrollRect() {
    for (const auto& scroll : allScrollList) {
        engine::Scrollbar* bar = scroll ? scroll->verticalScrollbar() : nullptr;
        if (!bar) continue;
        bar->SetValue(1);
        bar->SetSize(0);
    }
}

void KenoGameInfoPanel::OnNextButtonClicked() {
    ResetScrollRect();
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    // Wraps from page 3 to page 1; the previous button wraps the other way, from 1 to 3. The
    // comparison also brings a number beyond the range back into it.
    currentPage = currentPage >= kPages ? 1 : currentPage + 1;
    ChangeUI(currentPage);
}

void KenoGameInfoPanel::OnPreviousButtonClicked() {
    ResetScrollRect();
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    currentPage = currentPage <= 1 ? kPages : currentPage - 1;
    ChangeUI(currentPage);
}

void KenoGameInfoPanel::OnCloseButtonClicked() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    // Handed to the closing animation, so it may run after the panel is gone; that is why it holds
    // a reference and tests it. The panel is deactivated here and not earlier, as the popup has to
    // stay active while it shrinks.
    auto closed = [self = engine::Ref<KenoGameInfoPanel>(this)] {
        if (!self) return;
        self->ResetScrollRect();
        self->gameObject()->SetActive(false);
    };
    // Without a background there is no animation to wait for, so the panel closes at once.
    if (infoBlackBg)
        AnimationManager::ScaleOutPopup(infoBlackBg.get(), closed);
    else
        closed();
}

}  // namespace client
