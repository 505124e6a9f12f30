#pragma once

// The save record. Field order is the order of the save file's keys.
struct GameData {
    float totalPlayTime = 0;
    int highScore = 0;
    bool hasCompletedTapTutorial = false;
    bool hasCompletedUpgradeTutorial = false;
    bool hasCompletedMoraleTutorial = false;

    bool operator==(const GameData&) const = default;
};
