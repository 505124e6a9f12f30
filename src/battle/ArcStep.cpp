/*
 * Computes one step of an arc from its arguments alone, so the caller keeps the start and target
 * fixed for the whole flight.
 */
#include "battle/ArcStep.h"

#include <cmath>

ArcStep ComputeArcStep(engine::Vec2 current, engine::Vec2 start, engine::Vec2 target, float speed, float height,
                       float deltaTime) {
    ArcStep result;
    const float step = speed * deltaTime;
    const float D = target.x - start.x;
    if (D == 0) {
        // Start and target share their x: there is no arc to follow, so it lands at once.
        result.next = target;
    } else {
        float nx;
        // Snapping to the target's x within one step prevents overshooting and swinging back.
        if (std::fabs(target.x - current.x) <= step)
            nx = target.x;
        else
            nx = target.x - current.x >= 0 ? current.x + step : current.x - step;
        const float p = nx - start.x;
        float t = p / D;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        // The last term is the parabola, zero at both ends. From (0,0) to (10,0) with height 2, nx
        // = 5 gives (-5 * 10) / (10 * -2.5) = 2.
        const float ny = start.y + (target.y - start.y) * t + (nx - target.x) * (height * p) / (D * (D * -0.25f));
        result.next = {nx, ny};
    }
    const engine::Vec2 direction = result.next - current;
    if (direction.x != 0 || direction.y != 0) result.facing = engine::LookAt2D(direction);
    return result;
}
