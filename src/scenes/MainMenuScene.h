#pragma once

class GameContent;
class MenuContent;

// Builds the main menu's canvas and its MainMenuUIManager with every control bound.
void BuildMainMenuScene(GameContent* content, const MenuContent& settings);
