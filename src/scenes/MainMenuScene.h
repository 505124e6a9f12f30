#pragma once

class GameContent;
class MenuContent;

// Builds the main menu's canvas and its MainMenuUIManager with every control bound.
// The menu's manager holds `settings`: they must outlive the scene.
void BuildMainMenuScene(GameContent* content, const MenuContent& settings);
