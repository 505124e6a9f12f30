#pragma once
#include <string>
#include <vector>

#include "core/SettingsTable.h"
#include "ui/Countdown.h"
#include "ui/MainMenuUIManager.h"
#include "ui/RewardedPanel.h"

// The revive offer's settings: its countdown's steps and its descriptions' keys.
struct ReviveSettings : CountdownSettings, RewardedPanelSettings {
    // The countdown is a second a step, each drawn at full size in the middle of the screen.
    static constexpr size_t kMaxCountdownTexts = 10;
    static constexpr size_t kMaxCountdownTextLength = 6;

    static constexpr auto Fields() {
        using namespace settings;
        using S = ReviveSettings;
        // The first step is shown when the countdown starts and a description is drawn from the keys.
        return Table(Key("countdownTexts", &S::countdownTexts).Count(1, kMaxCountdownTexts).Length(1, kMaxCountdownTextLength),
                     Key("reviveDescriptionsLocalizationKey", &S::reviveDescriptionsLocalizationKey).Count(1, 100).NonEmpty());
    }
};

// Designer settings of the menus and the revive offer, read from content/ui/menus.json.
class MenuContent {
public:
    MainMenuSettings mainMenu;
    ReviveSettings revive;

    static constexpr auto Fields() {
        using namespace settings;
        return Table(Key("mainMenu", &MenuContent::mainMenu), Key("revive", &MenuContent::revive));
    }

    // False (errors logged, naming the file and field) when the file is missing or a field is
    // refused; the built-in values stand for what could not be read.
    // The problems are also added to `problems` when given.
    bool Load(const std::string& path, std::vector<std::string>* problems = nullptr);
    bool Parse(const std::string& json);
};
