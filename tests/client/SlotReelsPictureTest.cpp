// The reels as a picture: after a spin the reel area of the screen shows the symbols.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "client/lobby/GameLaunch.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SymbolScript.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/support/SlotTestKit.h"

using namespace client;

namespace {

using Pixel = std::array<uint8_t, 4>;

// (x, y) in screen pixels, y up.
Pixel At(const engine::Texture2D& p, int x, int y) {
    const size_t i = (size_t(p.height - 1 - y) * size_t(p.width) + size_t(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

constexpr Pixel kBackground{0, 0, 0, 255};

class SlotReelsPicture : public test_support::SlotSceneTest {
  protected:
    // The colour the renderer gives a sprite with no picture: a lone image of that name drawn
    // on its own, its centre read.
    Pixel PlaceholderColour(const std::string& sprite) {
        if (!reference) {
            auto* go = engine::GameObject::CreateUI("Reference");
            go->AddComponent<engine::Canvas>()->sortingOrder = 1000;
            auto* box = engine::GameObject::CreateUI("Box", go);
            box->rectTransform()->sizeDelta = {200, 200};
            reference = box->AddComponent<engine::Image>();
        }
        reference->sprite = sprite;
        reference->gameObject()->transform()->parent()->gameObject()->SetActive(true);
        const engine::Texture2D picture = engine::SoftwareRenderer::DrawScreen(1920, 1080);
        reference->gameObject()->transform()->parent()->gameObject()->SetActive(false);
        return At(picture, 960 + 60, 540 - 60);
    }
    engine::Ref<engine::Image> reference;
};

// Where the reel window is on the 1920x1080 screen: between the header (top 140 px) and the
// footer (bottom 180 px), around the middle.
void ExpectSymbolsInTheReelArea(const engine::Texture2D& picture,
                                const std::function<Pixel(const std::string&)>& colour) {
    auto* setter = SlotIconSetter::Instance.get();
    ASSERT_TRUE(setter);
    ASSERT_EQ(setter->reelData.size(), 5u);
    int probes = 0;
    for (const auto& reel : setter->reelData) {
        for (const auto& cell : reel.symbolVisible) {
            ASSERT_TRUE(cell && cell->spriteRenderer);
            const engine::Vec2 at = engine::Physics2D::WorldToScreen(cell->transform()->position());
            SCOPED_TRACE(cell->spriteRenderer->sprite);
            EXPECT_GT(at.x, 200);
            EXPECT_LT(at.x, 1720);
            EXPECT_GT(at.y, 180);
            EXPECT_LT(at.y, 940);
            // Off the caption in the picture's corner.
            const Pixel shown = At(picture, int(at.x) + 20, int(at.y) - 20);
            EXPECT_NE(shown, kBackground);
            // A theme's faint effect may lie over a cell: the colour within a few steps.
            const Pixel want = colour(cell->spriteRenderer->sprite);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(shown[k], want[k], 12) << k;
            ++probes;
        }
    }
    EXPECT_EQ(probes, 15);
    // Left of the first reel and right of the last: background.
    EXPECT_EQ(At(picture, 150, 540), kBackground);
    EXPECT_EQ(At(picture, 1770, 540), kBackground);
}

TEST_F(SlotReelsPicture, AfterASpinTheReelAreaShowsTheSymbols) {
    for (const auto& [id, code] : {std::pair{test_support::kHornsteadId, "HRNS"},
                                   std::pair{test_support::kRajmoraId, "RJMR"}}) {
        SCOPED_TRACE(code);
        if (code == std::string("HRNS")) {
            OpenGame(id, code);
        } else {
            engine::SceneManager::LoadScene("LobbyScene");
            engine.RunFor(2.0);
            client::GameLaunch::slotChain(id, false, "GAME_TOKEN");
            ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
            engine::SceneManager::LoadScene(code);
            ASSERT_TRUE(Run(
                [] { return SlotController::instance && SlotController::instance->footerPanel; }));
            engine.RunFor(1.0);
            Forget();
        }
        ASSERT_TRUE(Spin());
        ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 60));
        const engine::Texture2D picture = engine::SoftwareRenderer::DrawScreen(1920, 1080);
        ExpectSymbolsInTheReelArea(picture,
                                   [this](const std::string& s) { return PlaceholderColour(s); });
    }
}

}  // namespace
