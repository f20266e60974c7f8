/*
 * Places objects at screen anchors, swaps the tap finger for an arrow and scales the scene to the
 * screen's shape. Both anchor classes share SetUI, which turns an anchor into a world point and
 * lets the virtual Placed add the offset. The arrow hint and the scaler work on their own; the
 * scaler keeps its last inputs and writes its scale again only when one of them differs.
 */
#include "client/bonus/frame/ScreenAnchors.h"

#include <algorithm>

#include "client/core/SlotCamera.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace client {

// ---- anchors ----

engine::Vec3 SetAnchorScript::AnchorPoint(Anchor anch, const SlotCamera* camera, float depth,
                                          int& width, int& height) {
    // The size is stored before the anchor is looked at, so the caller gets it even when the
    // default case returns the origin. Screen y grows upwards here: top anchors use y = h, bottom
    // ones 0.
    height = engine::Screen::height();
    width = engine::Screen::width();
    const int w = width, h = height, halfW = width / 2, halfH = height / 2;
    int x = 0, y = 0;
    switch (anch) {
        case Anchor::TopLeft:
            x = 0, y = h;
            break;
        case Anchor::TopCenter:
            x = halfW, y = h;
            break;
        case Anchor::TopRight:
            x = w, y = h;
            break;
        case Anchor::BottomLeft:
            x = 0, y = 0;
            break;
        case Anchor::BottomCenter:
            x = halfW, y = 0;
            break;
        case Anchor::BottomRight:
            x = w, y = 0;
            break;
        case Anchor::MiddleLeft:
            x = 0, y = halfH;
            break;
        case Anchor::MiddleCenter:
            x = halfW, y = halfH;
            break;
        case Anchor::MiddleRight:
            x = w, y = halfH;
            break;
        default:
            return {};
    }
    return SlotCamera::ScreenToWorldPoint(camera, {float(x), float(y), depth});
}

void SetAnchorScript::Awake() {
    SetUI(anchore);
}

void SetAnchorScript::SetUI(Anchor anch) {
    // The camera found here is kept in cam, so later calls go on using it even if the main camera
    // changes.
    if (!cam) cam = SlotCamera::main();
    engine::Transform* t = transform();
    // farFromCamera only feeds the projection; the object's own z is read first and put back with
    // the new x and y.
    const float z = t->position().z;
    const engine::Vec3 world =
        AnchorPoint(anch, cam.get(), farFromCamera, screenWidth, screenHeight);
    const engine::Vec2 placed = Placed(world);
    t->SetPosition({placed.x, placed.y, z});
    SetEnabled(false);
}

engine::Vec2 SetAnchorScript::Placed(engine::Vec3 world) const {
    return {world.x + offset.x, world.y + offset.y};
}

void ManageAnchorScaleTransform::Start() {
    SetUI(anchore);
}

void ManageAnchorScaleTransform::UpdateOffsetScale(float scale) {
    refScale = scale;
    SetUI(anchore);
}

engine::Vec2 ManageAnchorScaleTransform::Placed(engine::Vec3 world) const {
    // The growth is a difference of scales, not a ratio, and the x scale serves both axes. With
    // refScale 1, a scale of 1.5 and an offset of 10, grow is 0.5 and the offset becomes 15.
    const float grow = transform()->localScale.x - refScale;
    return {world.x + offset.x + offset.x * grow, world.y + offset.y + offset.y * grow};
}

// ---- arrow hint ----

void EnableArrowIconForWebGL::Start() {
    if (engine::GameObject* arrow = arrowIcon.get()) arrow->SetActive(false);
}

void EnableArrowIconForWebGL::UpdateArrowSettings() {
    // The alpha is cleared before the optional settings, so a Clr applied below brings its own
    // alpha with it.
    if (engine::SpriteRenderer* sprite = fingureSprite.get()) sprite->color.a = 0;
    if (engine::Image* image = fingureImage.get()) image->color.a = 0;
    if (engine::GameObject* arrow = arrowIcon.get()) arrow->SetActive(true);
    engine::SpriteRenderer* sprite = fingureSprite.get();
    if (!sprite) return;
    if (useSprite) sprite->sprite = arrowSprite;
    if (useColor) sprite->color = Clr;
    if (useScale) sprite->transform()->localScale = sclVector;
}

// ---- scene scaler ----

void SceneScaler::UpdateSceneScalerValues(float base, float heightWidth, float additional) {
    baseRatio = base;
    Height_Width = heightWidth;
    additionalScale = additional;
}

void SceneScaler::Step() {
    // The limits are written back to the public fields, even when useLerpScale ends the step
    // below. They also keep baseRatio, a divisor further down, away from zero.
    Height_Width = std::clamp(Height_Width, 0.0f, 1.0f);
    additionalScale = std::clamp(additionalScale, 0.0f, 1.0f);
    baseRatio = std::clamp(baseRatio, 0.3f, 2.5f);
    if (useLerpScale) return;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w != width || h != height || baseRatio != baseRatioOld || Height_Width != Height_WidthOld ||
        additionalScale != additionalScaleOld) {
        width = w;
        height = h;
        baseRatioOld = baseRatio;
        Height_WidthOld = Height_Width;
        additionalScaleOld = additionalScale;
        currRatio = float(w) / float(std::max(h, 1));
        // Height_Width blends between no fitting (0) and full fitting (1). A 900 x 600 screen has
        // ratio 1.5; with base 0.75 and weight 0.5 that gives 1 + (2 - 1) * 0.5 = 1.5, and
        // additionalScale 0.8 makes it 1.2.
        sc = additionalScale * (1 + (currRatio / baseRatio - 1) * Height_Width);
        transform()->localScale = {sc, sc, sc};
    }
    if (debug)
        engine::Log::Debug("SceneScaler ratio {} base {} weight {} extra {} scale {}", currRatio,
                           baseRatio, Height_Width, additionalScale, sc);
}

}  // namespace client
