/*
 * Moves each cloud group left every frame, scaled by frame time.
 */
#include "client/bonus/frame/Parallax.h"

#include "engine/Engine.h"

namespace client {

void Parallax::CloudRun() {
    const float dt = float(engine::Time::deltaTime());
    for (const auto& group : differentClouds)
        for (const auto& ref : group.cloudTypes) {
            engine::Transform* cloud = ref.get();
            if (!cloud) continue;
            engine::Vec3 at = cloud->LocalPosition();
            at.x -= group.speed * dt;
            // The overshoot is dropped: with a limit of -1000 and a return at 1000, a cloud at
            // -1003 restarts at exactly 1000.
            if (at.x < group.initialPos.x) at = {group.updatedPos.x, group.updatedPos.y, 0};
            cloud->SetLocalPosition(at);
        }
}

}  // namespace client
