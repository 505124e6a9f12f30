/*
 * Reads two JSON files into one object, each through the base struct whose table lists that file's
 * keys.
 */
#include "scenes/ProgressionContent.h"

#include "scenes/SettingsReader.h"

using nlohmann::json;

bool ProgressionContent::Load(const std::string& directory, ProgressionContent& out, std::vector<std::string>* problems) {
    // A reused object starts from defaults, so optional keys left out keep no earlier values.
    out = ProgressionContent{};
    return ContentReader::ReadFiles(
        directory, {{"gadgets.json", [&](ContentReader& r, const json& d) { r.Read(d, "", static_cast<GadgetSettings&>(out)); }},
                    {"progression.json",
                     [&](ContentReader& r, const json& d) { r.Read(d, "", static_cast<ProgressionSettings&>(out)); }}},
        problems);
}
