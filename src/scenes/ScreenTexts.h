#pragma once
#include <string>
#include <vector>

// The "UI Text" keys the screens show, by the scene that builds them. The content checks when it
// loads that every locale of the string tables has a text for each, so a missing one stops its
// scene with its key named instead of showing the key on screen. A screen that shows a new key
// lists it here (the screen text test fails on one that is not).
namespace screentexts {

// The loading screen's caption (its tips are the settings' keys).
inline const std::vector<std::string> kLoading{"KEY_LOADING"};

// With the leaderboard, which the HUD shows too, and the loading caption Play shows while a run
// starts.
inline const std::vector<std::string> kMainMenu{"MENU_PLAY",         "MENU_CREDITS", "MENU_CREDITS_TITLE",
                                                "MENU_CREDITS_TEXT", "HUD_CLOSE",    "MENU_LEADERBOARD_TITLE",
                                                "MENU_LEADERBOARD_EMPTY", "KEY_LOADING"};

// The HUD, its panels and the tutorials' screens (the upgrades', gadgets' and revive offer's
// texts are the content's keys).
inline const std::vector<std::string> kGameplay{
    "HUD_PAUSED",      "HUD_RESUME",           "HUD_RESTART",       "HUD_MAIN_MENU",         "HUD_UPGRADES",
    "HUD_YOUR_COINS",  "HUD_PRICE",            "HUD_BUY",           "HUD_CLOSE",             "HUD_CHOOSE_GADGET",
    "HUD_PICK",        "HUD_MORALE",           "HUD_MORALE_EXPLANATION", "HUD_CASTLE_WEAR", "HUD_REVIVE_TITLE", "HUD_REVIVE",
    "HUD_NO_THANKS",   "HUD_GAME_OVER",        "TUTORIAL_TAP_PART1_TITLE", "TUTORIAL_TAP_PART1_HAND",
    "TUTORIAL_TAP_PART2_TITLE", "TUTORIAL_TAP_PART2_HAND", "TUTORIAL_MORALE", "TUTORIAL_UPGRADE_PART1",
    "TUTORIAL_UPGRADE_PART2", "TUTORIAL_UPGRADE_PART2_OK"};

} // namespace screentexts
