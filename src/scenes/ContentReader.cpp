#include "scenes/ContentReader.h"

#include <nlohmann/json.hpp>
#include <cmath>

#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

using nlohmann::json;

bool ContentReader::Open(const std::string& path, json& out) {
    std::string text;
    try {
        text = engine::Files::ReadAll(path);
    } catch (const std::exception& e) {
        problems.push_back(file + ": cannot be read: " + e.what());
        return false;
    }
    out = json::parse(text, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        problems.push_back(file + ": is not a JSON object");
        return false;
    }
    return true;
}

bool ContentReader::ReadFiles(const std::string& directory, const std::vector<std::pair<std::string, FileReader>>& files,
                              std::vector<std::string>* problems) {
    bool ok = true;
    for (const auto& [name, read] : files) {
        ContentReader reader(name);
        json doc;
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

void ContentReader::LogProblems() const {
    for (const std::string& p : problems) engine::Log::Error(p);
}

namespace {
std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
} // namespace

void ContentReader::Number(const json& obj, const std::string& path, const char* key, float& out, bool required) {
    if (!obj.contains(key)) {
        if (required) Refuse(Join(path, key), "is missing");
        return;
    }
    if (!obj[key].is_number() || !std::isfinite(obj[key].get<double>())) return Refuse(Join(path, key), "must be a number");
    out = obj[key].get<float>();
}

void ContentReader::Integer(const json& obj, const std::string& path, const char* key, int& out, bool required) {
    if (!obj.contains(key)) {
        if (required) Refuse(Join(path, key), "is missing");
        return;
    }
    if (!obj[key].is_number_integer() || obj[key].get<long long>() > 1000000000LL || obj[key].get<long long>() < -1000000000LL)
        return Refuse(Join(path, key), "must be a whole number");
    out = obj[key].get<int>();
}

void ContentReader::Flag(const json& obj, const std::string& path, const char* key, bool& out, bool required) {
    if (!obj.contains(key)) {
        if (required) Refuse(Join(path, key), "is missing");
        return;
    }
    if (!obj[key].is_boolean()) return Refuse(Join(path, key), "must be true or false");
    out = obj[key].get<bool>();
}

void ContentReader::Text(const json& obj, const std::string& path, const char* key, std::string& out, bool required) {
    if (!obj.contains(key)) {
        if (required) Refuse(Join(path, key), "is missing");
        return;
    }
    if (!obj[key].is_string()) return Refuse(Join(path, key), "must be a text");
    out = obj[key].get<std::string>();
}

void ContentReader::Point(const json& obj, const std::string& path, const char* key, engine::Vec2& out, bool required) {
    if (!obj.contains(key)) {
        if (required) Refuse(Join(path, key), "is missing");
        return;
    }
    const json& p = obj[key];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        return Refuse(Join(path, key), "must be a point [x, y]");
    out = {p[0].get<float>(), p[1].get<float>()};
}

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

void ContentReader::Pool(const json& pools, const char* key, PoolSize& out) {
    const json* p = Child(pools, "pools", key, false);
    if (!p) return;
    const std::string path = std::string("pools.") + key;
    Integer(*p, path, "amountToPool", out.amountToPool);
    Flag(*p, path, "shouldExpand", out.shouldExpand);
    Check(out.amountToPool >= 0, path + ".amountToPool", "must not be negative");
}
