#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine::ui {
class Text;
}
struct HighScoreData;
class ScoreEffect;

// The score a run starts with (the "score" object of content/progression/progression.json).
struct ScoreSettings {
    int startScore = 0;

    static constexpr auto Fields() {
        using namespace settings;
        // An int holds what a long run adds to it.
        return Table(Key("startScore", &ScoreSettings::startScore).Optional().Between(-1e6, 1e6));
    }
};

// The run's score in the HUD; the shared best score follows it upwards during the run.
class ScoreManager : public engine::Component {
public:
    static inline engine::Ref<ScoreManager> instance;

    engine::ui::Text* scoreText = nullptr;
    const ScoreSettings* settings = settings::Defaults<ScoreSettings>();
    int currentScore = 0;  // from the settings' start value
    HighScoreData* highScoreData = nullptr;  // the record the game manager loads and saves
    ScoreEffect* scoreEffect = nullptr;
    engine::ui::Text* debugText = nullptr;

    void Awake() override {
        instance = this;
        currentScore = settings->startScore;
    }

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
