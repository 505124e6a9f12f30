#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {
class Text;
}

// Fills the game-over panel each time it is shown: whether the run set a new best, the run's
// score and the best; then the game-over sound and the leaderboard report.
class GameOverPanel : public engine::Component {
public:
    engine::ui::Text* scoreTitleText = nullptr;
    engine::ui::Text* scoreText = nullptr;
    engine::ui::Text* highScoreText = nullptr;

    void OnEnable() override;

private:
    void InitProperties();
    void UpdateHighScore();
};
