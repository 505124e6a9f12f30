#pragma once
#include <string>
#include <vector>

// What a scene shows instead of itself when its content was refused: the title, the refusals
// (each naming its file and field) and, when asked, the way back to the main menu.
void BuildContentErrorScreen(const std::string& title, const std::vector<std::string>& problems, bool withMainMenuButton);
