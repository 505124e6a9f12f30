#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SettingsTable.h"
#include "platform/runtime/Math.h"

namespace engine {
struct Sprite;
}
struct CharacterData;

// Reads designer data out of one JSON file and collects every field it must refuse, each named
// with its file and path ("waves.json: waves[2].enemyCharacters: ...").
class ContentReader {
public:
    explicit ContentReader(std::string fileName) : file(std::move(fileName)) {}

    // Parses the file; false (with an error recorded) when it is missing or not a JSON object.
    bool Open(const std::string& path, nlohmann::json& out);
    // As Open, for text already read; a syntax error is recorded with its line and column.
    bool OpenText(const std::string& text, nlohmann::json& out);

    void Refuse(const std::string& field, const std::string& why);
    bool Ok() const { return problems.empty(); }
    const std::vector<std::string>& Problems() const { return problems; }
    // Logs every refusal; `after` is said after each when given.
    void LogProblems(const char* after = nullptr) const;

    // Answers whether a sprite of that name can be drawn; set by the content while it loads
    // (without it every name passes).
    static inline std::function<bool(const std::string&)> spriteExists;
    // Refuses `field` when the sprite it names does not exist (for names read out of a list).
    void CheckSprite(const std::string& name, const std::string& field);
    // The object or array under `key`, or null (with a refusal when required).
    const nlohmann::json* Child(const nlohmann::json& obj, const std::string& path, const char* key, bool array,
                                bool required = true);

    // A designer number: finite and within +-1e9 (checked before it is narrowed), or none.
    static std::optional<float> NumberValue(const nlohmann::json& v);
    // A point [x, y] of such numbers, or none.
    static std::optional<engine::Vec2> PointValue(const nlohmann::json& p);

    // Reads `obj` with the table of S (core/SettingsTable.h) into `out`, refusing every key the
    // table does not name and every value outside its field's limits; a field the file leaves
    // out keeps its declared default. Defined in scenes/SettingsReader.h.
    template <class S>
    void Read(const nlohmann::json& obj, const std::string& path, S& out);
    template <class T>
    bool Value(const nlohmann::json& v, const std::string& field, const settings::Limits& limits, settings::Names names,
               T& out);

    // Refuses each key of `obj` that is not among `known`, naming the nearest known key.
    void RefuseUnknownKeys(const nlohmann::json& obj, const std::string& path, const std::vector<std::string_view>& known);
    // The picture of that name, found through `spriteLookup` (null without one, or for "").
    static std::shared_ptr<engine::Sprite> FindSprite(const std::string& name);
    // Set by the content while it loads, with `spriteExists`.
    static inline std::function<std::shared_ptr<engine::Sprite>(const std::string&)> spriteLookup;
    // Answers whether the sound file has a sound of that name; set by the content while it loads
    // (without it every name passes).
    static inline std::function<bool(const std::string&)> soundExists;

    // The character a field names (a wave's entry, a boss), while the file that names them is read.
    std::function<const CharacterData*(const std::string&)> findCharacter;

    // Refuses `field` unless `ok`.
    void Check(bool ok, const std::string& field, const std::string& why) {
        if (!ok) Refuse(field, why);
    }

    const std::string file;

    // Reads each named file of `directory` with its reader, logging every refusal (and adding it
    // to `problems` when given); false when any file was missing, broken or had a field refused.
    using FileReader = std::function<void(ContentReader&, const nlohmann::json&)>;
    static bool ReadFiles(const std::string& directory, const std::vector<std::pair<std::string, FileReader>>& files,
                          std::vector<std::string>* problems = nullptr);

private:
    bool NumberWithin(const nlohmann::json& v, const std::string& field, const settings::Limits& limits, bool whole,
                      double& out);
    bool TextWithin(const nlohmann::json& v, const std::string& field, const settings::Limits& limits,
                    settings::Names names, std::string& out);
    void CopyLookups(const ContentReader& from) { findCharacter = from.findCharacter; }
    bool PointWithin(const nlohmann::json& v, const std::string& field, const settings::Limits& limits, engine::Vec2& out);
    bool ColorValue(const nlohmann::json& v, const std::string& field, engine::Color& out);
    bool CountWithin(size_t count, const std::string& field, const settings::Limits& limits);

    std::vector<std::string> problems;
};
