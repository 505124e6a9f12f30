#pragma once

// The shared record of the best score: written by loading and by scoring, read by saving and
// by the game-over panel.
struct HighScoreData {
    int highestScore = 0;
};
