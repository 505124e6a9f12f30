#pragma once
#include <string>
#include <vector>

// Designer settings of the menus and the revive offer, read from content/ui/menus.json.
class MenuContent {
public:
    // The players' chat group join link the main menu opens.
    std::string chatInviteUrl;
    // The revive countdown's steps, one real-time second each.
    std::vector<std::string> countdownTexts{"3", "2", "1"};
    // "UI Text" keys of the revive offer's descriptions; one is drawn each time it is shown.
    std::vector<std::string> reviveDescriptionsLocalizationKey{"REVIVE_DESCRIPTION_1"};

    // False (errors logged, naming the file and field) when the file is missing or a field is
    // refused; the built-in values stand for what could not be read.
    // The problems are also added to `problems` when given.
    bool Load(const std::string& path, std::vector<std::string>* problems = nullptr);
    bool Parse(const std::string& json);
};
