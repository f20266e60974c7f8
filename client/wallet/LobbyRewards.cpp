/*
 * Builds the lobby's reward interface in code and wires it to its controllers. The visible panels
 * and coins go on the given canvas, while the daily bonus, coin stream, bonus and withdraw
 * components sit together on a separate object. That object stays inactive until references and
 * click listeners are in place. Header and footer elements are found by name on the canvas, so
 * renaming them there breaks the links made here.
 */
#include "client/wallet/LobbyRewards.h"

#include "client/core/AnimationManager.h"
#include "client/core/SceneBuilding.h"
#include "client/wallet/BonusUI.h"
#include "client/wallet/CoinStreamEffect.h"
#include "client/wallet/DailyBonusView.h"
#include "client/wallet/WithdrawViews.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::Press;
using scene::UI;
using scene::Words;

// Gives null both when the path is missing and when the object there has no Button, so callers
// need a single test.
engine::Button* ButtonAt(GameObject* canvas, const char* path) {
    GameObject* go = canvas->Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

engine::Transform* TransformAt(GameObject* canvas, const char* path) {
    GameObject* go = canvas->Find(path);
    return go ? go->transform() : nullptr;
}

}  // namespace

// Expects the header and footer to be on the canvas already, as they are looked up once, here.
// Without a footer the panels and components are still made, but the footer buttons stay unwired.
void AddLobbyRewards(GameObject* canvas, engine::Text* headerGame, engine::Text* headerSweep) {
    GameObject* footer = canvas->Find("Footer");

    // Components added to an inactive object do not awake yet. The panels are not children of this
    // object, so switching it on does not show them.
    auto* rewards = GameObject::Create("LobbyRewards");
    rewards->SetActive(false);  // awakes once wired

    // Under the daily bonus panel, clear of its buttons.
    auto* base = UI("BaseBonusPanel", canvas, {400, 160}, {-640, -300});
    base->AddComponent<engine::Image>()->sprite = "base_bonus_panel";
    base->SetActive(false);

    auto* panel = UI("DailyBonusPanel", canvas, {1000, 650});
    panel->AddComponent<engine::Image>()->sprite = "daily_bonus_panel";
    // Zero scale as well as inactive: activating the panel alone shows nothing until something
    // raises its scale.
    panel->transform()->localScale = engine::Vec3{0, 0, 0};
    panel->SetActive(false);
    Words("Title", panel, "DAILY BONUS", 48, {800, 80}, {0, 250});
    auto* game = Picture("GameTokenIcon", panel, "icon_game_token", {160, 160}, {-200, 40});
    auto* gameText = Words("Amount", game->gameObject(), "", 30, {300, 100}, {0, -130});
    auto* sweep = Picture("SweepTokenIcon", panel, "icon_sweep_token", {160, 160}, {200, 40});
    // A child of the icon, so hiding the sweep token icon hides its amount as well.
    auto* sweepText = Words("Amount", sweep->gameObject(), "", 30, {300, 100}, {0, -130});
    auto* claim = Press("ClaimButton", panel, "btn_claim", {300, 100}, {0, -240});
    Words("Label", claim->gameObject(), "CLAIM", 36, {300, 100});
    auto* close = Press("CloseButton", panel, "btn_close", {80, 80}, {460, 280});

    auto* daily = rewards->AddComponent<DailyBonusView>();
    daily->dailyBonusParent = panel;
    daily->baseBonus = base;
    daily->gameTokens = gameText;
    daily->sweepTokens = sweepText;
    daily->gameTokenIcon = game->gameObject();
    daily->sweepTokenIcon = sweep->gameObject();
    daily->claimBtn = claim;
    daily->headerGameToken = headerGame;
    daily->headerSweepToken = headerSweep;
    auto* footerImage = footer ? footer->GetComponent<engine::Image>() : nullptr;
    daily->parentImg = footerImage;
    daily->footerImg = {"footer_bar"};
    claim->onClick.AddPersistentListener<DailyBonusView>(
        daily, [](DailyBonusView& d) { d.On_BtnBonusClaimed(); });
    // The panel is read from the component at the click, not captured here.
    close->onClick.AddPersistentListener<DailyBonusView>(
        daily, [](DailyBonusView& d) { d.On_BtnCloseClicked(d.dailyBonusParent.get()); });

    auto* stream = rewards->AddComponent<CoinStreamEffect>();
    // Each coin is created hidden on the canvas, outside the bonus panel, so it does not depend on
    // that panel being active.
    auto coin = [&](const char* name, const char* sprite) {
        auto* c = Picture(name, canvas, sprite, {60, 60});
        c->gameObject()->SetActive(false);
        return c->gameObject();
    };
    stream->stream.gameToken = coin("GameCoin", "coin_game_token");
    stream->stream.sweepToken = coin("SweepCoin", "coin_sweep_token");
    // Coins start from the panel's two reward icons and head for the amounts in the header.
    stream->stream.gametokenSpawnPos = game->transform();
    stream->stream.sweeptokenSpawnPos = sweep->transform();
    stream->stream.gameTokenTarget = TransformAt(canvas, "Header/GameTokens/Amount");
    stream->stream.sweepTokenTarget = TransformAt(canvas, "Header/SweepTokens/Amount");

    auto* bonus = rewards->AddComponent<BonusController>();
    bonus->parentImg = footerImage;
    bonus->footerImg = {"footer_bar"};
    // Copied from the stream component, so this has to come after its targets are looked up;
    // earlier it would copy null.
    bonus->sweepTokenTarget = stream->stream.sweepTokenTarget;
    bonus->gameTokenTarget = stream->stream.gameTokenTarget;
    bonus->headerGameToken = headerGame;
    bonus->headerSweepToken = headerSweep;

    auto* withdraw = rewards->AddComponent<WithdrawAmountView>();
    withdraw->redeemIcon = ButtonAt(canvas, "Header/RedeemButton");

    if (footer) {
        GameObject* dailyButton = footer->Find("DailyBonusButton");
        GameObject* offer = footer->Find("SpecialOfferButton");
        GameObject* invite = footer->Find("InviteButton");
        // Both controllers get the same three footer objects, so a change one makes to a button is
        // seen by the other. A name not found leaves null in both.
        daily->btn_DailyBonus = bonus->btn_DailyBonus = dailyButton;
        daily->btn_SpecialOffer = bonus->btn_SpecialOffer = offer;
        daily->inviteCodeBtn = bonus->inviteCodeBtn = invite;
        // A second lookup by the same name, this time for the Button component; the object can
        // exist without one, and then no listener is added.
        if (auto* b = ButtonAt(footer, "DailyBonusButton"))
            b->onClick.AddPersistentListener<DailyBonusView>(
                daily, [b = engine::Ref<engine::Button>(b)](DailyBonusView& d) {
                    // The handler takes the pressed button, so the listener keeps it as a Ref and
                    // resolves it at the click.
                    d.On_BtndailyBonusClicked(b.get());
                });
        if (auto* b = ButtonAt(footer, "BonusButton"))
            b->onClick.AddPersistentListener<BonusController>(
                bonus, [](BonusController& c) { c.On_BtnBonus(); });
    }
    // Null when the header has no redeem button; the withdraw component still exists but gets no
    // click listener.
    if (withdraw->redeemIcon)
        withdraw->redeemIcon->onClick.AddPersistentListener<WithdrawAmountView>(
            withdraw, [](WithdrawAmountView& w) {
                AnimationManager::ButtonPressed(w.redeemIcon.get());
                w.Btn_WithdrawAmountView();
            });
    // Has to stay last: activation lets the four components awake, and they then find their
    // references filled in.
    rewards->SetActive(true);
}

// Separate from AddLobbyRewards, which does not call it; it registers the bonus list and redeem
// screens and touches no canvas.
void RegisterRewardScreens() {
    RegisterBonusList();
    RegisterRedeemScreen();
}

}  // namespace client
