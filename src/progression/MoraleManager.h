#pragma once
#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "fx/MoralePopup.h"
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

// The HUD faces of the four morale states.
struct MoraleSprites {
    SpriteRef happy{"ui_morale_happy"};
    SpriteRef neutral{"ui_morale_neutral"};
    SpriteRef bad{"ui_morale_bad"};
    SpriteRef reallyBad{"ui_morale_reallybad"};

    static constexpr auto Fields() {
        using namespace settings;
        using S = MoraleSprites;
        return Table(Key("happy", &S::happy).Optional(), Key("neutral", &S::neutral).Optional(),
                     Key("bad", &S::bad).Optional(), Key("reallyBad", &S::reallyBad).Optional());
    }
};

// Morale's designer settings (the "morale" object of content/progression/progression.json): the
// start value, the three thresholds, the four modifiers, the faces and the popup's icons.
struct MoraleSettings : MoralePopupSettings {
    int startMorale = 0;
    int happyMoraleAmount = 10;
    int badMoraleAmount = -5;
    int reallyBadMoraleAmount = -15;
    float happyMoraleModifier = 0.5f;
    float neutralMoraleModifier = 1;
    float badMoraleModifier = 2;
    float reallyBadMoraleModifier = 3;
    MoraleSprites sprites;

    static constexpr auto Fields() {
        using namespace settings;
        using S = MoraleSettings;
        // The thresholds may come in any order: the state rule is applied as written. The HUD's
        // multiplier texts are fixed whatever the modifiers; only a negative modifier breaks
        // play, turning the castle's wear into healing past its maximum.
        constexpr const char* heal = "the castle would heal over time";
        return Table(Key("startMorale", &S::startMorale).Optional(), Key("happyMoraleAmount", &S::happyMoraleAmount),
                     Key("badMoraleAmount", &S::badMoraleAmount), Key("reallyBadMoraleAmount", &S::reallyBadMoraleAmount),
                     Key("happyMoraleModifier", &S::happyMoraleModifier).AtLeast(0).Why(heal),
                     Key("neutralMoraleModifier", &S::neutralMoraleModifier).AtLeast(0).Why(heal),
                     Key("badMoraleModifier", &S::badMoraleModifier).AtLeast(0).Why(heal),
                     Key("reallyBadMoraleModifier", &S::reallyBadMoraleModifier).AtLeast(0).Why(heal),
                     Key("sprites", &S::sprites).Optional(), Key("popupUpIcon", &S::popupUpIcon).Optional(),
                     Key("popupDownIcon", &S::popupDownIcon).Optional());
    }
};

// The defenders' morale for the run. Three thresholds split it into four states; the state
// scales the castle's damage over time and picks the HUD face, speed-up image and text.
class MoraleManager : public engine::Component {
public:
    using MoraleState = ::MoraleState;
    static inline engine::Ref<MoraleManager> instance;

    const MoraleSettings* settings = settings::Defaults<MoraleSettings>();
    int currentMorale = 0;  // from the settings' start value; no bounds
    MoraleState moraleState = MoraleState::Neutral;
    engine::ui::Image* moraleImage = nullptr;
    engine::ui::Image* moraleSpeedUpImage = nullptr;
    engine::ui::Text* moraleText = nullptr;
    const engine::Sprite* neutralSpeedUpSprite = nullptr;
    const engine::Sprite* happySpeedUpSprite = nullptr;
    const engine::Sprite* badSpeedUpSprite = nullptr;
    const engine::Sprite* reallyBadSpeedUpSprite = nullptr;

    void Awake() override {
        instance = this;
        currentMorale = settings->startMorale;
    }
    // The state follows the morale it starts with, whatever that is (not always Neutral), so the
    // castle's wear is scaled by it from the first tick.
    void OnEnable() override { UpdateMorale(); }
    // Shows a state on the HUD: the face, speed-up image and text.
    void ShowState(MoraleState state);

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
    void UpdateSprite() { ShowState(moraleState); }
};
