/*
 * Fills C++ structs from JSON, guided by the table of keys each struct returns from Fields(). Read
 * walks that table and hands each value it finds to Value, which picks its branch by the field's
 * type at compile time and comes back to Read for a nested struct or to itself for a list entry.
 * The field's path grows on the way down, so a refusal names its exact place. Refusals are
 * recorded instead of ending the walk, so one pass can report several.
 */
#pragma once
// The content reader's walk of a settings table (core/SettingsTable.h): included by the files
// that read content, so the JSON library stays out of the headers the game includes.
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "platform/runtime/Math.h"
#include "scenes/ContentReader.h"

namespace settings::detail {

template <class T>
concept HasTable = requires { T::Fields(); };

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

// An empty path means the top of the file: "pools" stands alone there, while "coins" inside it
// becomes "pools.coins".
inline std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
inline std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

} // namespace settings::detail

// One value of a field's type at `v`; false (with the refusal recorded) when it cannot be taken.
// `out` is changed only when the value is taken.
template <class T>
bool ContentReader::Value(const nlohmann::json& v, const std::string& field, const settings::Limits& limits,
                          settings::Names names, T& out) {
    using namespace settings::detail;
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
        double d = 0;
        if (!NumberWithin(v, field, limits, std::is_same_v<T, int>, d)) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return Refuse(field, "must be true or false"), false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return TextWithin(v, field, limits, names, out);
    } else if constexpr (std::is_same_v<T, SpriteRef>) {
        std::string name;
        if (!TextWithin(v, field, limits, settings::Names::Sprite, name)) return false;
        out.name = name;
        out.sprite = FindSprite(name);
        return true;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<engine::Sprite>> || std::is_same_v<T, const engine::Sprite*>) {
        std::string name;
        if (!TextWithin(v, field, limits, settings::Names::Sprite, name)) return false;
        // The plain pointer holds no share of the sprite, so it is valid only while another owner
        // keeps the sprite alive.
        if constexpr (std::is_pointer_v<T>) out = FindSprite(name).get();
        else out = FindSprite(name);
        return true;
    } else if constexpr (std::is_same_v<T, const CharacterData*>) {
        if (!v.is_string()) return Refuse(field, "must name a character"), false;
        const std::string& name = v.get_ref<const std::string&>();
        // With no lookup set, every name is refused as unknown. The message quotes at most the
        // first 100 bytes of it.
        const CharacterData* character = findCharacter ? findCharacter(name) : nullptr;
        if (!character) return Refuse(field, "names no character of characters.json ('" + name.substr(0, 100) + "')"), false;
        out = character;
        return true;
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        return PointWithin(v, field, limits, out);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        return ColorValue(v, field, out);
    } else if constexpr (std::is_enum_v<T>) {
        if (!v.is_string()) return Refuse(field, "must be " + EnumNameList<T>()), false;
        const auto value = EnumFromString<T>(v.get<std::string>());
        if (!value) return Refuse(field, "must be " + EnumNameList<T>() + ", not '" + v.get<std::string>() + "'"), false;
        out = *value;
        return true;
    } else if constexpr (HasTable<T>) {
        if (!v.is_object()) return Refuse(field, "must be an object"), false;
        const size_t before = Problems().size();
        Read(v, field, out);
        return Problems().size() == before;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        if (!v.is_array()) return Refuse(field, "must be a list"), false;
        // This counts the entries in the JSON, before any is left out below.
        if (!CountWithin(v.size(), field, limits)) return false;
        // Built aside, so one refused entry leaves `out` as it was; the loop still goes on, to
        // report the other bad entries too.
        T list;
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            E e{};
            // The number and text limits of a list are its entries'.
            if (!limits.leftOut) {
                if (Value(v[i], Index(field, i), limits, names, e)) list.push_back(std::move(e));
                else ok = false;
                continue;
            }
            // With `leftOut` set, a bad entry is dropped instead of failing the list. Its own
            // reader keeps its problems out of this one, so of three entries with the second
            // refused, two are kept and the list is still taken.
            ContentReader alone(file);
            // A new reader lacks this one's lookups, such as the one that finds characters by
            // name.
            alone.CopyLookups(*this);
            if (alone.Value(v[i], Index(field, i), limits, names, e)) list.push_back(std::move(e));
            alone.LogProblems(limits.leftOut);
        }
        if (ok) out = std::move(list);
        return ok;
    } else {
        // The condition depends on T, so it fails only when a field of an unsupported type reaches
        // this branch.
        static_assert(sizeof(T) == 0, "a settings field of a type the content reader cannot read");
    }
}

template <class S>
void ContentReader::Read(const nlohmann::json& obj, const std::string& path, S& out) {
    using namespace settings::detail;
    constexpr auto table = S::Fields();
    std::vector<std::string_view> known;
    std::apply([&](const auto&... f) { (known.push_back(f.key), ...); }, table);
    // An unlisted key is refused, so a misspelt optional key is reported instead of being silently
    // ignored.
    RefuseUnknownKeys(obj, path, known);
    std::apply(
        [&](const auto&... f) {
            (
                [&](const auto& field) {
                    const std::string name = Join(path, field.key);
                    const auto it = obj.find(field.key);
                    // An optional key left out keeps the value `out` already has, normally the
                    // struct's default.
                    if (it == obj.end()) {
                        if (field.required) Refuse(name, "is missing");
                        return;
                    }
                    auto& target = field.Of(out);
                    if (!field.valid) {
                        Value(*it, name, field.limits, field.names, target);
                        return;
                    }
                    // The field's own test needs the finished value, so it is read into a copy; a
                    // value that fails the test never reaches `out`.
                    auto value = target;
                    if (!Value(*it, name, field.limits, field.names, value)) return;
                    if (field.valid(value)) target = std::move(value);
                    else Refuse(name, field.invalid);
                }(f),
                ...);
        },
        table);
    // Rules that span several fields run last, once the whole struct is read: gadgetSlots 3 with 3
    // gadgets is refused, with 4 it passes. They run even after a refusal, so they may see
    // defaults.
    if constexpr (requires(settings::Checker& c) { S::Check(out, c); }) {
        // The struct's check names fields relative to itself; this adapter puts the path in front
        // before passing the refusal on.
        struct Prefixed : settings::Checker {
            ContentReader& r;
            const std::string& path;
            Prefixed(ContentReader& reader, const std::string& at) : r(reader), path(at) {}
            void Refuse(const std::string& field, const std::string& why) override { r.Refuse(Join(path, field), why); }
        } checker(*this, path);
        S::Check(out, checker);
    }
}
