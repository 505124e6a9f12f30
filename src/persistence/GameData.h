#pragma once
#include <algorithm>

// The save record. Field order is the order of the save file's keys.
struct GameData {
    float totalPlayTime = 0;
    int highScore = 0;
    bool hasCompletedTapTutorial = false;
    bool hasCompletedUpgradeTutorial = false;
    bool hasCompletedMoraleTutorial = false;

    bool operator==(const GameData&) const = default;
};

// The one rule for two copies of the record (the file and the saved-game slot, two phones, two
// browser tabs): the longer play time, the better score and every tutorial finished in either.
// Neither copy's progress is lost whichever is newer; merging a copy with itself changes nothing.
inline GameData MergeGameData(const GameData& a, const GameData& b) {
    GameData merged;
    merged.totalPlayTime = std::max(a.totalPlayTime, b.totalPlayTime);
    merged.highScore = std::max(a.highScore, b.highScore);
    merged.hasCompletedTapTutorial = a.hasCompletedTapTutorial || b.hasCompletedTapTutorial;
    merged.hasCompletedUpgradeTutorial = a.hasCompletedUpgradeTutorial || b.hasCompletedUpgradeTutorial;
    merged.hasCompletedMoraleTutorial = a.hasCompletedMoraleTutorial || b.hasCompletedMoraleTutorial;
    return merged;
}
