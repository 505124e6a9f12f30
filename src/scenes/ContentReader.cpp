/*
 * Checks designer JSON value by value and turns what is unfit into a refusal naming file and
 * field. ReadFiles gives each file its own reader, opens it, hands the parsed document to a
 * callback and then logs what was collected. The checks share the problems list: a refusal only
 * appends to it, so reading can go on and one run can report many mistakes. The checks that fill
 * an output write it only once the value has passed, so a refused value leaves the target as it
 * was.
 */
#include "scenes/ContentReader.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/KnownKeys.h"
#include "platform/runtime/Log.h"

using nlohmann::json;

bool ContentReader::Open(const std::string& path, json& out) {
    std::string text;
    try {
        text = engine::Files::ReadAll(path);
    } catch (const std::exception& e) {
        // A failed read becomes a problem like a refused field, so ReadFiles can go on to the next
        // file.
        problems.push_back(file + ": cannot be read: " + e.what());
        return false;
    }
    return OpenText(text, out);
}

bool ContentReader::OpenText(const std::string& text, json& out) {
    std::string error;
    if (engine::JsonText::ParseObject(text, out, error)) return true;
    problems.push_back(file + ": " + error);
    return false;
}

bool ContentReader::ReadFiles(const std::string& directory, const std::vector<std::pair<std::string, FileReader>>& files,
                              std::vector<std::string>* problems) {
    bool ok = true;
    for (const auto& [name, read] : files) {
        ContentReader reader(name);
        json doc;
        // A file that failed to open is not given to its callback, but the loop goes on so that
        // later files report their problems too. Files are read in list order, which lets a later
        // callback use what an earlier one stored, as waves do with characters.
        if (reader.Open(engine::Files::Combine(directory, name), doc)) read(reader, doc);
        reader.LogProblems();
        if (problems) problems->insert(problems->end(), reader.Problems().begin(), reader.Problems().end());
        ok = ok && reader.Ok();
    }
    return ok;
}

void ContentReader::Refuse(const std::string& field, const std::string& why) {
    problems.push_back(file + ": field '" + field + "' " + why);
}

void ContentReader::LogProblems(const char* after) const {
    for (const std::string& p : problems) engine::Log::Error(after ? p + "; " + after : p);
}

namespace {
// At the top level the path is empty and the key stands alone; below it, "pools" and "arrows" give
// "pools.arrows".
std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
} // namespace

namespace {

// Every designer number is finite and no larger than this; float and int both hold it exactly
// enough, and the products the game makes of two of them stay finite.
constexpr double kMaxNumber = 1e9;
constexpr long long kMaxInteger = 1000000000LL;

// A stream prints six significant digits by default, so 0.5 shows as 0.5 but 1e9 as 1e+09.
std::string Show(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A JSON number as a finite double within +-limit, checked before any narrowing conversion.
std::optional<double> Bounded(const json& v, double limit) {
    if (!v.is_number()) return std::nullopt;
    // Unsigned values must be tested first, because is_number_integer is true for them as well.
    // Read as a signed 64-bit number, 18446744073709551615 would become -1 and pass the limit.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(limit)) return std::nullopt;
        return static_cast<double>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i > static_cast<std::int64_t>(limit) || i < -static_cast<std::int64_t>(limit)) return std::nullopt;
        return static_cast<double>(i);
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit) return std::nullopt;
    return d;
}

} // namespace

std::optional<float> ContentReader::NumberValue(const json& v) {
    const std::optional<double> d = Bounded(v, kMaxNumber);
    if (!d) return std::nullopt;
    // In range does not mean exact: a float holds about seven digits, so 123456789 becomes
    // 123456792.
    return static_cast<float>(*d);
}

std::optional<engine::Vec2> ContentReader::PointValue(const json& p) {
    if (!p.is_array() || p.size() != 2) return std::nullopt;
    const std::optional<float> x = NumberValue(p[0]), y = NumberValue(p[1]);
    if (!x || !y) return std::nullopt;
    return engine::Vec2{*x, *y};
}

void ContentReader::CheckSprite(const std::string& name, const std::string& field) {
    // An empty name stands for no sprite and passes.
    if (!name.empty() && spriteExists && !spriteExists(name)) Refuse(field, "names the sprite '" + name + "', which does not exist");
}

// Only absence is excused by `required` being false: a key that is present with the wrong type,
// null included, is refused either way. The pointer returned points into `obj`, so it is valid
// only as long as that document lives unchanged.
const json* ContentReader::Child(const json& obj, const std::string& path, const char* key, bool array, bool required) {
    if (!obj.contains(key)) {
        if (required) Refuse(Join(path, key), "is missing");
        return nullptr;
    }
    const json& c = obj[key];
    if (array ? !c.is_array() : !c.is_object()) {
        Refuse(Join(path, key), array ? "must be a list" : "must be an object");
        return nullptr;
    }
    return &c;
}

bool ContentReader::NumberWithin(const json& v, const std::string& field, const settings::Limits& limits, bool whole,
                                 double& out) {
    // A whole-number field goes by how the number is written: 5 passes, while 5.0 is parsed as a
    // floating-point number and refused.
    const std::optional<double> d = whole ? (v.is_number_integer() ? Bounded(v, kMaxInteger) : std::nullopt)
                                          : Bounded(v, kMaxNumber);
    if (!d) {
        Refuse(field, whole ? "must be a whole number between -1000000000 and 1000000000"
                            : "must be a number between -" + Show(kMaxNumber) + " and " + Show(kMaxNumber));
        return false;
    }
    // With aboveMin the lower limit itself is excluded: for a minimum of 0, the value 0 is
    // refused. The upper limit is always allowed.
    const bool low = limits.aboveMin ? *d <= limits.min : *d < limits.min;
    if (low || *d > limits.max) {
        std::string why;
        // The message names only limits tighter than the general range of 1e9 either way. A
        // minimum of 0 with no tighter maximum gives "must not be negative", and 0 to 1 gives
        // "must lie between 0 and 1".
        if (limits.max < kMaxNumber && limits.min > -kMaxNumber && !limits.aboveMin)
            why = "must lie between " + Show(limits.min) + " and " + Show(limits.max);
        else if (limits.aboveMin)
            why = "must be greater than " + Show(limits.min) + (limits.max < kMaxNumber ? " and at most " + Show(limits.max) : "");
        else if (limits.min > -kMaxNumber)
            why = limits.min == 0 ? std::string("must not be negative") : "must be at least " + Show(limits.min);
        else
            why = "must be at most " + Show(limits.max);
        Refuse(field, limits.why ? why + ": " + limits.why : why);
        return false;
    }
    out = *d;
    return true;
}

bool ContentReader::TextWithin(const json& v, const std::string& field, const settings::Limits& limits,
                               settings::Names names, std::string& out) {
    if (!v.is_string()) {
        Refuse(field, "must be a text");
        return false;
    }
    const std::string& text = v.get_ref<const std::string&>();
    // Lengths count bytes, not letters, so an accented letter in UTF-8 uses two or more.
    if (text.size() < limits.minLength || text.size() > limits.maxLength) {
        std::string why = limits.minLength > 0 && text.empty() ? std::string("must not be empty")
                                                               : "must be " + std::to_string(limits.minLength) + " to " +
                                                                     std::to_string(limits.maxLength) + " bytes long";
        Refuse(field, limits.why ? why + ": " + limits.why : why);
        return false;
    }
    if (names == settings::Names::Sprite) {
        // CheckSprite returns nothing, so a longer problems list is the sign that it refused the
        // name.
        const size_t before = problems.size();
        CheckSprite(text, field);
        if (problems.size() != before) return false;
    }
    // As with sprites, an empty name passes, and so does any name while no lookup is set.
    if (names == settings::Names::Sound && !text.empty() && soundExists && !soundExists(text)) {
        Refuse(field, "names no sound of sounds/sounds.json: " + text.substr(0, 100));
        return false;
    }
    out = text;
    return true;
}

bool ContentReader::PointWithin(const json& v, const std::string& field, const settings::Limits& limits, engine::Vec2& out) {
    const std::optional<engine::Vec2> p = PointValue(v);
    if (!p) {
        Refuse(field, "must be a point [x, y] of numbers between -" + Show(kMaxNumber) + " and " + Show(kMaxNumber));
        return false;
    }
    // The limits hold for each coordinate on its own, not for the point's distance from the
    // origin. The first one outside ends the check, so a point is refused at most once.
    for (const float c : {p->x, p->y})
        if (c < limits.min || c > limits.max || (limits.aboveMin && c <= limits.min)) {
            Refuse(field, "must be a point [x, y] of numbers between " + Show(limits.min) + " and " + Show(limits.max));
            return false;
        }
    out = *p;
    return true;
}

bool ContentReader::ColorValue(const json& v, const std::string& field, engine::Color& out) {
    bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
    // The loop stops at the first bad component. is_number is tested before get, which would throw
    // on a text.
    for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number() && v[i].get<double>() >= 0 && v[i].get<double>() <= 1;
    if (!ok) {
        Refuse(field, "must be a colour [r, g, b] or [r, g, b, a], each in [0, 1]");
        return false;
    }
    // A colour of three components is opaque.
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

bool ContentReader::CountWithin(size_t count, const std::string& field, const settings::Limits& limits) {
    if (count >= limits.minCount && count <= limits.maxCount) return true;
    // Equal limits read as "exactly". When the maximum is only the general kMaxEntries cap, it is
    // left out unless the count exceeded it, so an empty list with a minimum of 1 gives "must hold
    // at least 1 entry".
    std::string why = limits.minCount == limits.maxCount ? "must hold exactly " + std::to_string(limits.minCount) + " entries"
                      : limits.maxCount >= settings::kMaxEntries && limits.minCount > 0
                          ? "must hold at least " + std::to_string(limits.minCount) + (limits.minCount == 1 ? " entry" : " entries") +
                                (count > limits.maxCount ? " and at most " + std::to_string(limits.maxCount) : "")
                          : "must hold " + std::to_string(limits.minCount) + " to " + std::to_string(limits.maxCount) + " entries";
    Refuse(field, limits.why ? why + ": " + limits.why : why);
    return false;
}

void ContentReader::RefuseUnknownKeys(const json& obj, const std::string& path, const std::vector<std::string_view>& known) {
    for (const auto& item : obj.items()) {
        const std::string& key = item.key();
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        // The shortened key keeps a huge one from flooding the log. It is a temporary, but lives
        // until the whole call ends, so the pointer given to Join stays valid.
        Refuse(Join(path, key.substr(0, 200).c_str()), engine::UnknownKeyReason(key, known));
    }
}

std::shared_ptr<engine::Sprite> ContentReader::FindSprite(const std::string& name) {
    // Null is returned without a refusal; reporting an unknown name is left to CheckSprite.
    if (name.empty() || !spriteLookup) return nullptr;
    return spriteLookup(name);
}

