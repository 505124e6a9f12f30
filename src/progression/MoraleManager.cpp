/*
 * Turns morale changes into a state and shows that state on the HUD. ManageMorale picks the amount
 * from a character's record and passes it to IncreaseMorale, which updates the total, derives the
 * state and redraws. GetMoraleModifier reads the stored state, so currentMorale must not be
 * changed without UpdateMorale.
 */
#include "progression/MoraleManager.h"

#include "battle/ObjectPooler.h"
#include "core/CharacterData.h"
#include "fx/MoralePopup.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/WholeNumber.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/TutorialManager.h"

// The comparisons differ at the edges: with the default thresholds 10, -5 and -15, 10 is Happy, -4
// to 9 Neutral, -5 to -14 Bad, and -15 or less ReallyBad.
MoraleState MoraleManager::StateFor(int morale) const {
    if (morale >= settings->happyMoraleAmount) return MoraleState::Happy;
    if (morale > settings->badMoraleAmount) return MoraleState::Neutral;
    if (morale > settings->reallyBadMoraleAmount) return MoraleState::Bad;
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
    // A zero amount leaves early, so such a character causes no popup, redraw or tutorial.
    if (amount == 0) return;
    IncreaseMorale(amount);
    engine::GameObject* popupObject =
        ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(ObjectID::MoralePopup) : nullptr;
    if (popupObject) {
        // The direction and place are set before activation, so the popup never starts with those
        // of its previous use.
        if (auto* popup = popupObject->GetComponent<MoralePopup>()) popup->SetMoraleProperties(amount > 0, {position.x, position.y, 0});
        popupObject->SetActive(true);
    }
    if (amount < 0 && TutorialManager::instance && !TutorialManager::instance->HasCompletedMoraleTutorial())
        TutorialManager::instance->EnableMoraleTutorial();
}

void MoraleManager::IncreaseMorale(int amount) {
    // The sum stops at the limits of int instead of overflowing. The state must be derived before
    // the redraw, which reads it.
    currentMorale = engine::SaturatedAdd(currentMorale, amount);
    UpdateMorale();
    UpdateSprite();
}

float MoraleManager::GetMoraleModifier() const {
    switch (moraleState) {
    case MoraleState::Happy: return settings->happyMoraleModifier;
    case MoraleState::Bad: return settings->badMoraleModifier;
    case MoraleState::ReallyBad: return settings->reallyBadMoraleModifier;
    default: return settings->neutralMoraleModifier;
    }
}

void MoraleManager::ShowState(MoraleState state) {
    const MoraleSprites& faces = settings->sprites;
    const engine::Sprite* face = faces.neutral;
    // Neutral's pictures are the starting values, so a state without its own case still gets a
    // full set.
    const engine::Sprite* speedUp = neutralSpeedUpSprite;
    switch (state) {
    case MoraleState::Happy: face = faces.happy; speedUp = happySpeedUpSprite; break;
    case MoraleState::Bad: face = faces.bad; speedUp = badSpeedUpSprite; break;
    case MoraleState::ReallyBad: face = faces.reallyBad; speedUp = reallyBadSpeedUpSprite; break;
    default: break;
    }
    if (moraleImage) moraleImage->sprite = face;
    if (moraleSpeedUpImage) moraleSpeedUpImage->sprite = speedUp;
    if (moraleText) moraleText->text = MoraleText(state);
}
