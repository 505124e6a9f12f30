#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine::ui {
class Text;
}
struct HighScoreData;
class ScoreEffect;

// The run's score in the HUD; the shared best score follows it upwards during the run.
class ScoreManager : public engine::Component {
public:
    static inline engine::Ref<ScoreManager> instance;

    engine::ui::Text* scoreText = nullptr;
    int currentScore = 0;  // the scene's start value
    HighScoreData* highScoreData = nullptr;  // the record the game manager loads and saves
    ScoreEffect* scoreEffect = nullptr;
    engine::ui::Text* debugText = nullptr;

    void Awake() override { instance = this; }

    void IncreaseScore(int amount);
    // The run passed the best, and nothing loaded since (another phone's save) holds a better one.
    bool HasNewHighScore() const;
    int GetCurrentScore() const { return currentScore; }
    int GetHighScore() const;
    // For a debug control: shows the stored best.
    void DisplayHighestScore();

private:
    void UpdateScore();

    bool hasNewHighScore = false;
    int bestOfRun = 0;
};
