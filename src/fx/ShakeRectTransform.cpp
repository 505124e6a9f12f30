#include "fx/ShakeRectTransform.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

void ShakeRectTransform::Awake() {
    rectTransform = gameObject->GetComponent<engine::ui::RectTransform>();
    // The rectangle places its transform lazily; bring it in line before reading where it rests.
    if (rectTransform) rectTransform->ForceUpdateRectTransforms();
    ShakeEffect::Awake();
}
