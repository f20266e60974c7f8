// The kit's drifting clouds, on the UI objects the bonus scenes build them from.
#include <gtest/gtest.h>

#include "client/bonus/frame/Parallax.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"

using client::Parallax;
using engine::GameObject;

namespace {

class Clouds : public ::testing::Test {
  protected:
    // A sky with one cloud at `start`, drifting at 40 a second, its left limit at -1200 and
    // coming back at (1200, 380).
    engine::RectTransform* Cloud(engine::Vec2 start) {
        GameObject* sky = client::scene::UI("Sky", nullptr, {1920, 1080});
        GameObject* cloud = client::scene::UI("Cloud", sky, {300, 120}, start);
        Parallax::Clouds group;
        group.initialPos = {-1200, 0};
        group.updatedPos = {1200, 380};
        group.speed = 40;
        group.cloudTypes.emplace_back(cloud->transform());
        sky->AddComponent<Parallax>()->differentClouds.push_back(group);
        return cloud->rectTransform();
    }
    engine::Engine engine;
};

TEST_F(Clouds, AUiCloudDriftsLeftOnScreenAtItsSpeed) {
    engine::RectTransform* cloud = Cloud({200, 380});
    engine.RunFor(1.0);
    EXPECT_NEAR(cloud->anchoredPosition.x, 160, 1);
    EXPECT_FLOAT_EQ(cloud->anchoredPosition.y, 380);
}

TEST_F(Clouds, ACloudPastItsLeftLimitComesBackAtItsReturnPoint) {
    engine::RectTransform* cloud = Cloud({-1195, 0});
    engine.RunFor(0.5);
    EXPECT_LT(cloud->anchoredPosition.x, 1200);
    EXPECT_GT(cloud->anchoredPosition.x, 1170);
    EXPECT_FLOAT_EQ(cloud->anchoredPosition.y, 380);
}

}  // namespace
