/*
 * Loads the menu settings from a file or from JSON text; both ways first reset the object, so
 * nothing survives from an earlier load.
 */
#include "scenes/MenuContent.h"

#include "scenes/SettingsReader.h"

namespace {
constexpr const char* kFile = "menus.json";
} // namespace

bool MenuContent::Load(const std::string& path, std::vector<std::string>* problems) {
    *this = MenuContent{};
    ContentReader r(kFile);
    nlohmann::json doc;
    if (r.Open(path, doc)) r.Read(doc, "", *this);
    r.LogProblems();
    // Appended, so one list can gather the problems of several loads.
    if (problems) problems->insert(problems->end(), r.Problems().begin(), r.Problems().end());
    return r.Ok();
}

bool MenuContent::Parse(const std::string& json) {
    *this = MenuContent{};
    ContentReader r(kFile);
    nlohmann::json doc;
    if (r.OpenText(json, doc)) r.Read(doc, "", *this);
    r.LogProblems();
    return r.Ok();
}
