#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace client {

// A light streak that sweeps across its object's picture for ever. The variants draw the
// streak their own way; the sweep is shared.
class ShimmerBase : public engine::Behaviour {
  public:
    std::string shimmerSprite = "shimmer_streak";
    engine::Vec2 spriteSize{0.1f, 1};
    float shimmerOpacity = 0.5f;
    float rotation = 125;  // degrees, in world angles
    float shimmerTime = 2;
    float shimmerStartPos = 1.5f;
    float shimmerEndPos = 1.5f;

    engine::Ref<engine::GameObject> shimmer;  // the streak, once made

    // The streak's child object, turned and moved off to one side.
    engine::GameObject* GetShimmerObj();

  protected:
    void Start() override;
    // The variant's drawing of the streak; returns whether it has one.
    virtual bool SetUpStreak(engine::GameObject* streak) = 0;
    virtual void SetStreakAlpha(engine::GameObject* streak, float alpha) = 0;

  private:
    engine::Vec3 Right() const;
};

// For world sprites: the streak is a sprite drawn over the object's own.
class ShimmerSpriteScript : public ShimmerBase {
  protected:
    bool SetUpStreak(engine::GameObject* streak) override;
    void SetStreakAlpha(engine::GameObject* streak, float alpha) override;
};

// For UI images: the streak is an image that catches no touches.
class ShimmerUIScript : public ShimmerBase {
  protected:
    bool SetUpStreak(engine::GameObject* streak) override;
    void SetStreakAlpha(engine::GameObject* streak, float alpha) override;
};

}  // namespace client
