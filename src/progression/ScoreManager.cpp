/*
 * Adds to the run's score, raises the shared best score along with it and refreshes the HUD.
 * Equalling the best is not a new record.
 */
#include "progression/ScoreManager.h"

#include <algorithm>
#include <string>

#include "platform/runtime/WholeNumber.h"
#include "fx/ScoreEffect.h"
#include "platform/ui/Text.h"
#include "progression/HighScoreData.h"

void ScoreManager::IncreaseScore(int amount) {
    if (amount == 0) return;
    currentScore = engine::SaturatedAdd(currentScore, amount);
    bestOfRun = std::max(bestOfRun, currentScore);
    if (highScoreData && highScoreData->highestScore < currentScore) {
        highScoreData->highestScore = currentScore;
        hasNewHighScore = true;
    }
    UpdateScore();
    if (scoreEffect) scoreEffect->PlayEffect();
}

bool ScoreManager::HasNewHighScore() const {
    // Example: a run reaches 120 against a best of 100, then a load brings in 150; since 150
    // exceeds bestOfRun, the record no longer counts as new.
    return hasNewHighScore && (!highScoreData || highScoreData->highestScore <= bestOfRun);
}

int ScoreManager::GetHighScore() const { return highScoreData ? highScoreData->highestScore : 0; }

void ScoreManager::DisplayHighestScore() {
    if (debugText) debugText->text = std::to_string(GetHighScore());
}

void ScoreManager::UpdateScore() {
    if (scoreText) scoreText->text = std::to_string(currentScore);
}
