#pragma once
#include "core/Enums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
class Text;
}
}
struct CharacterData;

// The defenders' morale for the run. Three thresholds split it into four states; the state
// scales the castle's damage over time and picks the HUD face, speed-up image and text.
class MoraleManager : public engine::Component {
public:
    using MoraleState = ::MoraleState;
    static inline engine::Ref<MoraleManager> instance;

    int currentMorale = 0;  // the scene's start value; no bounds
    MoraleState moraleState = MoraleState::Neutral;
    int happyMoraleAmount = 0;
    int badMoraleAmount = 0;
    int reallyBadMoraleAmount = 0;
    float neutralMoraleModifier = 1;
    float happyMoraleModifier = 1;
    float badMoraleModifier = 1;
    float reallyBadMoraleModifier = 1;
    engine::ui::Image* moraleImage = nullptr;
    const engine::Sprite* neutralSprite = nullptr;
    const engine::Sprite* happySprite = nullptr;
    const engine::Sprite* badSprite = nullptr;
    const engine::Sprite* reallyBadSprite = nullptr;
    engine::ui::Image* moraleSpeedUpImage = nullptr;
    engine::ui::Text* moraleText = nullptr;
    const engine::Sprite* neutralSpeedUpSprite = nullptr;
    const engine::Sprite* happySpeedUpSprite = nullptr;
    const engine::Sprite* badSpeedUpSprite = nullptr;
    const engine::Sprite* reallyBadSpeedUpSprite = nullptr;

    void Awake() override { instance = this; }
    // The state follows the morale it starts with, whatever that is (not always Neutral), so the
    // castle's wear is scaled by it from the first tick.
    void OnEnable() override { UpdateMorale(); }
    // Recomputes the state and shows it on the HUD: the face, speed-up image and text.
    void RefreshState() {
        UpdateMorale();
        UpdateSprite();
    }

    // A character killed or walking into the castle: its record's amount, a popup, and the
    // morale tutorial at the first loss.
    void ManageMorale(const CharacterData& characterData, engine::Vec2 position, bool isMovingToCastle);
    void IncreaseMorale(int amount);
    float GetMoraleModifier() const;
    MoraleState GetMoraleState() const { return moraleState; }

    // The state for a morale value under the thresholds (the first rule that holds wins).
    MoraleState StateFor(int morale) const;
    // The fixed HUD multiplier text of a state.
    static const char* MoraleText(MoraleState state);

private:
    void UpdateMorale() { moraleState = StateFor(currentMorale); }
    void UpdateSprite();
};
