/*
 * Gathers the listed objects that are set and active, then gives each its x in list order. Hidden
 * objects take no place, so the row closes up around them; y is kept and z becomes 0.
 */
#include "fx/WorldLayoutGroup.h"

#include "platform/runtime/GameObject.h"

void WorldLayoutGroup::UpdateObjectsPosition() {
    shown.clear();
    for (engine::GameObject* o : objects)
        if (o && o->activeSelf()) shown.push_back(o);
    const int n = static_cast<int>(shown.size());
    if (n == 0) return;
    const float groupX = transform().Position().x;
    for (int i = 0; i < n; ++i) {
        engine::Transform& t = shown[static_cast<size_t>(i)]->transform;
        const WorldLayoutSettings& s = *settings;
        // With three objects, a width of 10 leaves 2.5 between neighbours and at both ends, while
        // a spacing of 2 gives -2, 0 and 2.
        const float x = s.autoDistribute ? groupX - s.horizontalWidth / 2 +
                                               s.horizontalWidth / static_cast<float>(n + 1) * static_cast<float>(i + 1)
                                         : s.spacing * static_cast<float>(i) - s.spacing * static_cast<float>(n - 1) / 2;
        t.localPosition = {x, t.localPosition.y, 0};
    }
}
