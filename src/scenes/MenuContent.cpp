#include "scenes/MenuContent.h"

#include <nlohmann/json.hpp>

#include "scenes/ContentReader.h"

namespace {
constexpr const char* kFile = "menus.json";

// A non-empty list of non-empty texts; `out` is kept when the field is refused.
void TextList(ContentReader& r, const nlohmann::json& obj, const std::string& path, const char* key,
              std::vector<std::string>& out) {
    const nlohmann::json* list = r.Child(obj, path, key, true);
    if (!list) return;
    const std::string field = path + "." + key;
    std::vector<std::string> read;
    for (const nlohmann::json& item : *list) {
        if (!item.is_string() || item.get<std::string>().empty()) return r.Refuse(field, "must hold only non-empty texts");
        read.push_back(item.get<std::string>());
    }
    if (read.empty()) return r.Refuse(field, "must hold at least one text");
    out = std::move(read);
}

void Read(ContentReader& r, const nlohmann::json& doc, MenuContent& out) {
    if (const nlohmann::json* menu = r.Child(doc, "", "mainMenu", false)) r.Text(*menu, "mainMenu", "chatInviteUrl", out.chatInviteUrl);
    if (const nlohmann::json* revive = r.Child(doc, "", "revive", false)) {
        TextList(r, *revive, "revive", "countdownTexts", out.countdownTexts);
        TextList(r, *revive, "revive", "reviveDescriptionsLocalizationKey", out.reviveDescriptionsLocalizationKey);
    }
}
} // namespace

bool MenuContent::Load(const std::string& path, std::vector<std::string>* problems) {
    *this = MenuContent{};
    ContentReader r(kFile);
    nlohmann::json doc;
    if (r.Open(path, doc)) Read(r, doc, *this);
    r.LogProblems();
    if (problems) problems->insert(problems->end(), r.Problems().begin(), r.Problems().end());
    return r.Ok();
}

bool MenuContent::Parse(const std::string& json) {
    *this = MenuContent{};
    ContentReader r(kFile);
    nlohmann::json doc;
    if (r.OpenText(json, doc)) Read(r, doc, *this);
    r.LogProblems();
    return r.Ok();
}
