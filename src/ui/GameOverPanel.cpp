/*
 * Refreshes the game-over texts, plays the sound and reports the score whenever the panel is
 * enabled. OnEnable leads through InitProperties to UpdateHighScore, which reads the score manager
 * and writes the three texts. Missing managers or text fields are skipped, so a partly wired panel
 * still shows what it can.
 */
#include "ui/GameOverPanel.h"

#include <string>

#include "fx/AudioManager.h"
#include "persistence/GPGSManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Text.h"
#include "progression/ScoreManager.h"

void GameOverPanel::OnEnable() { InitProperties(); }

void GameOverPanel::InitProperties() {
    UpdateHighScore();
    PlayGameSound(AudioType::GameOver);
    // The games-service manager reports only when signed in.
    if (GPGSManager::instance) GPGSManager::instance->SendScoreToLeaderboard();
}

void GameOverPanel::UpdateHighScore() {
    const ScoreManager* score = ScoreManager::instance.Get();
    if (!score) engine::Log::Error("GameOverPanel: there is no score manager; the panel shows zeros");
    // Without a score manager this is false, so the title falls back to "Score:" beside two zeros.
    const bool isNewBest = score && score->HasNewHighScore();
    const int current = score ? score->GetCurrentScore() : 0;
    const int best = score ? score->GetHighScore() : 0;
    // Fixed captions, not localised.
    if (scoreTitleText) scoreTitleText->text = isNewBest ? "New High Score!" : "Score:";
    if (scoreText) scoreText->text = std::to_string(current);
    if (highScoreText) highScoreText->text = "High Score: " + std::to_string(best);
}
