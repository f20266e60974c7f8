#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace client {

// One ball of the tunnel: it rolls in along the tunnel path with a spin, takes the hit look
// when its number hits the ticket (and carries the fireball for the fireball hit), and rolls
// back out when the table is reset. The pool names it after its drawn number.
class BallRolling : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> txt_Hits;
    engine::Ref<engine::Image> pooledObjImg;
    std::string matchSpt = "keno_tunnel_ball_match";
    engine::Ref<engine::GameObject> fireBall;
    engine::Ref<engine::GameObject> outSideParent;
    float speed = 2000;  // path units a second
    int ballWidth = 63;  // the spin turns ballWidth x 10 degrees a second
    float angle = -180;  // one spin step; the settle turn is -10 x angle
    bool hasFireBall = false;

    static constexpr float kRollOutSpeed = 1750;
    static constexpr float kRollOutSpin = 350;

    bool NumberMatched() const { return numberMatched_; }
    bool FireballMatched() const { return fireballMatched_; }
    engine::TweenId resetBallId() const { return {"isReRotating", gameObject()}; }
    engine::TweenId spinId() const { return {"isRotating", gameObject()}; }
    // The drawn number it carries, or -1 while it carries none.
    int Number() const;

    void OnMatchNumber(double number, bool isFireball, int count);
    void ResetGame();
    // `path` is the pool's list: its last point moves a little so the ball's path ends past
    // where the ball settles.
    void MoveBall(std::vector<engine::Vec3>& path, int index);
    void ReverseMoveBall(const std::vector<engine::Vec3>& path, int index);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool numberMatched_ = false;
    bool fireballMatched_ = false;
};

// The tunnel's pool of balls: each drawn number goes to the next ball, the balls roll in one
// after another and stack up, the result sequence goes on when the last of the draw has
// settled, and a reset rolls them back out.
class RandomSpotPoolController : public engine::Behaviour {
  public:
    static inline engine::Ref<RandomSpotPoolController> instance;

    engine::Ref<engine::GameObject> RandomSpotDrawn;
    engine::Ref<engine::Transform> inItPos;
    engine::Ref<engine::GameObject> SpotDrawnParent;
    engine::Ref<engine::GameObject> pathParent;
    engine::Ref<engine::GameObject> resetPathparent;
    int totalSpots = 20;
    std::string inItSprite = "keno_tunnel_ball";
    engine::Vec2 hgtWdt{63, 63};
    std::vector<engine::Vec3> points;
    std::vector<engine::Vec3> resetPath;
    uint8_t ballIndex = 0;
    engine::Ref<BallRolling> randomNumberClone;
    engine::Ref<BallRolling> spotClone;
    bool isBallActiveInGame = false;
    std::vector<engine::Ref<BallRolling>> totalRandomSpot;

    void SetBallPath();
    void OnRandomSpotGenerate();
    void KenoResultReceived();
    void OnRandomSpotDrawing();
    void OnResetBallsPos();
    void OnBallExitPath() { StartRoutine(OnPathExitFireBall()); }
    void BallInitProperties(BallRolling* ball);
    std::vector<BallRolling*> GetMatchedBallRollingList() const;
    void OnAnchorSetForWebGl() {}
    // The end of one ball's roll-in: `last` is where it stops.
    void OnBallSettled(BallRolling* ball, int pathIndex, engine::Vec3 last);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine RandomNumberHit(std::vector<int32_t> randomNumbers, float delay);
    engine::Routine OnPathExitFireBall();

    // The ball whose arrival ends this draw's roll-in; -1 once it has arrived.
    int lastBallIndex_ = -1;
};

}  // namespace client
