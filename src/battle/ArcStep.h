#pragma once
#include <optional>

#include "platform/runtime/Math.h"

// One frame of the parabolic flight shared by arrows and the archers' aim: from the current
// point towards the target at horizontal speed, on the straight line from start to target
// raised by a parabola that is `height` at the middle x.
struct ArcStep {
    engine::Vec2 next;
    std::optional<float> facing;  // degrees; none for a step of no length (the facing is kept)
};

ArcStep ComputeArcStep(engine::Vec2 current, engine::Vec2 start, engine::Vec2 target, float speed, float height,
                       float deltaTime);
