#include "progression/GoldCoinPopup.h"

#include <algorithm>

#include "battle/ObjectPooler.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "progression/ResourcesManager.h"
#include "ui/CanvasManager.h"

namespace {
// The anchored position that puts the coin's centre on the centre of its parent, the icon. The
// icon's own anchored position places the icon in the HUD, not the coin in the icon.
engine::Vec2 IconCentre(const engine::ui::RectTransform& icon, const engine::ui::RectTransform& coin) {
    const engine::Vec2 size = icon.Size();
    const engine::Vec2 anchor = (coin.anchorMin + coin.anchorMax) * 0.5f;
    const engine::Vec2 coinSize = coin.Size();
    return {size.x * (0.5f - anchor.x) + coinSize.x * (coin.pivot.x - 0.5f),
            size.y * (0.5f - anchor.y) + coinSize.y * (coin.pivot.y - 0.5f)};
}
} // namespace

void GoldCoinPopup::Awake() { rectTransform = engine::ui::RectTransform::Ensure(*gameObject); }

void GoldCoinPopup::OnEnable() {
    transform().localScale = {1, 1, 1};
    transform().pictureScale = 1;  // shrinks on its way to the icon
    StartCoroutine(MoveCoin());
}

engine::Sequence GoldCoinPopup::MoveCoin() {
    const engine::Vec2 start = rectTransform->anchoredPosition;
    engine::ui::RectTransform* icon = CanvasManager::instance ? CanvasManager::instance->goldCoinRectTransform : nullptr;
    const engine::Vec2 end = icon ? IconCentre(*icon, *rectTransform) : start;
    const float animationDuration = settings->animationDuration;
    float timer = animationDuration;
    while (timer > 0) {
        const float t = animationDuration > 0 ? std::clamp(timer / animationDuration, 0.0f, 1.0f) : 0.0f;
        rectTransform->anchoredPosition = end + (start - end) * t;
        const float s = 0.5f + 0.5f * t;
        transform().localScale = {s, s, 0};
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    rectTransform->anchoredPosition = end;
    if (ResourcesManager::instance) ResourcesManager::instance->IncreaseGoldAndPlayEffect(goldAmount);
    DisableObject();
}

void GoldCoinPopup::DisableObject() {
    goldAmount = 0;  // never credited twice
    engine::GameObject* pool = ObjectPooler::instance ? ObjectPooler::instance->gameObject : nullptr;
    rectTransform->SetParent(pool ? &pool->transform : nullptr, false);
    rectTransform->anchoredPosition = {0, 0};
    gameObject->SetActive(false);
}
