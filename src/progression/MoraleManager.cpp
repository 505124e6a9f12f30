#include "progression/MoraleManager.h"

#include "battle/ObjectPooler.h"
#include "core/CharacterData.h"
#include "fx/MoralePopup.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/TutorialManager.h"

MoraleState MoraleManager::StateFor(int morale) const {
    if (morale >= happyMoraleAmount) return MoraleState::Happy;
    if (morale > badMoraleAmount) return MoraleState::Neutral;
    if (morale > reallyBadMoraleAmount) return MoraleState::Bad;
    return MoraleState::ReallyBad;
}

const char* MoraleManager::MoraleText(MoraleState state) {
    switch (state) {
    case MoraleState::Happy: return "0.5x";
    case MoraleState::Bad: return "2.0x";
    case MoraleState::ReallyBad: return "3.0x";
    default: return "1.0x";
    }
}

void MoraleManager::ManageMorale(const CharacterData& characterData, engine::Vec2 position, bool isMovingToCastle) {
    const int amount = isMovingToCastle ? characterData.moraleAmountToCastle : characterData.moraleAmountWhenKilled;
    if (amount == 0) return;
    IncreaseMorale(amount);
    engine::GameObject* popupObject =
        ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(ObjectID::MoralePopup) : nullptr;
    if (popupObject) {
        if (auto* popup = popupObject->GetComponent<MoralePopup>()) popup->SetMoraleProperties(amount > 0, {position.x, position.y, 0});
        popupObject->SetActive(true);
    }
    if (amount < 0 && TutorialManager::instance && !TutorialManager::instance->HasCompletedMoraleTutorial())
        TutorialManager::instance->EnableMoraleTutorial();
}

void MoraleManager::IncreaseMorale(int amount) {
    currentMorale += amount;
    UpdateMorale();
    UpdateSprite();
}

float MoraleManager::GetMoraleModifier() const {
    switch (moraleState) {
    case MoraleState::Happy: return happyMoraleModifier;
    case MoraleState::Bad: return badMoraleModifier;
    case MoraleState::ReallyBad: return reallyBadMoraleModifier;
    default: return neutralMoraleModifier;
    }
}

void MoraleManager::UpdateSprite() {
    const engine::Sprite* face = neutralSprite;
    const engine::Sprite* speedUp = neutralSpeedUpSprite;
    switch (moraleState) {
    case MoraleState::Happy: face = happySprite; speedUp = happySpeedUpSprite; break;
    case MoraleState::Bad: face = badSprite; speedUp = badSpeedUpSprite; break;
    case MoraleState::ReallyBad: face = reallyBadSprite; speedUp = reallyBadSpeedUpSprite; break;
    default: break;
    }
    if (moraleImage) moraleImage->sprite = face;
    if (moraleSpeedUpImage) moraleSpeedUpImage->sprite = speedUp;
    if (moraleText) moraleText->text = MoraleText(moraleState);
}
