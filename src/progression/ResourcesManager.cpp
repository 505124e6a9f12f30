/*
 * Handles the run's gold from drop to HUD. ManageGold only loads a pooled coin with the amount and
 * sends it off; the balance changes when the coin lands and calls IncreaseGoldAndPlayEffect.
 * IncreaseGold changes the balance directly, without effect, button highlight or tutorial.
 */
#include "progression/ResourcesManager.h"

#include <string>

#include "platform/runtime/WholeNumber.h"
#include "battle/ObjectPooler.h"
#include "fx/AudioManager.h"
#include "fx/IncreaseEffect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/GoldCoinPopup.h"
#include "ui/CanvasManager.h"
#include "ui/HUDUpgradeButton.h"
#include "ui/TutorialManager.h"

void ResourcesManager::ManageGold(int amount, engine::Vec2 worldPosition) {
    PlayGameSound(AudioType::Coin);  // even when no coin can be had
    engine::GameObject* coinObject =
        ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(ObjectID::GoldCoinPopup) : nullptr;
    if (!coinObject) return;  // the amount is lost
    auto* coin = coinObject->GetComponent<GoldCoinPopup>();
    if (!coin) return;
    coin->SetGoldAmount(amount);
    auto* rect = engine::ui::RectTransform::Ensure(*coinObject);
    if (engine::Camera::main) {
        const engine::Vec3 screen = engine::Camera::main->WorldToScreenPoint({worldPosition.x, worldPosition.y, 0});
        rect->anchoredPosition = {screen.x, screen.y};
    }
    engine::ui::RectTransform* icon = CanvasManager::instance ? CanvasManager::instance->goldCoinRectTransform : nullptr;
    if (icon) {
        // Reparented after being placed, because the coin's flight ends at a position computed
        // relative to the icon as its parent.
        rect->SetParent(&icon->transform(), true);
        coinObject->transform.SetAsFirstSibling();
    }
    // Activation comes last: it starts the flight, which takes the coin's current anchored
    // position as its starting point.
    coinObject->SetActive(true);
}

void ResourcesManager::IncreaseGoldAndPlayEffect(int amount) {
    currentGold = engine::SaturatedAdd(currentGold, amount);
    UpdateGold();
    if (increaseEffect) increaseEffect->PlayEffect();
    if (CanvasManager::instance && CanvasManager::instance->upgradeButton)
        CanvasManager::instance->upgradeButton->SetHighlightState(true);
    if (TutorialManager::instance && !TutorialManager::instance->HasCompletedUpgradeTutorialPart1())
        TutorialManager::instance->EnableUpgradeTutorialPart1();
}

void ResourcesManager::IncreaseGold(int amount) {
    // The balance is not compared with the price here: 30 gold and an amount of -50 give -20, so a
    // buyer has to check GetCurrentGold first.
    currentGold = engine::SaturatedAdd(currentGold, amount);
    UpdateGold();
}

void ResourcesManager::UpdateGold() {
    if (goldText) goldText->text = std::to_string(currentGold);
}
