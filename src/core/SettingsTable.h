#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>

namespace engine {
struct Sprite;
}

// Designer settings are declared once. A component's settings are one struct beside it, whose
// members carry the declared defaults and whose table names, once for each member, the key that
// sets it in its content file, whether the file must give it, and the values play can take:
//
//   struct ArrowSettings {
//       float bulletSpeed = 0;
//       float arcHeight = 1;
//       static constexpr auto Fields() {
//           using namespace settings;
//           return Table(Key("bulletSpeed", &ArrowSettings::bulletSpeed).Above(0),
//                        Key("arcHeight", &ArrowSettings::arcHeight).Optional());
//       }
//       // Checks of fields against each other, when a struct needs them.
//       static void Check(const ArrowSettings& s, settings::Checker& check);
//   };
//
// The content reader (scenes/ContentReader.h) walks the table: it reads every key it names,
// refuses one it does not name (with the nearest it does), and refuses a value outside its
// limits, each with the file and the field. The component holds a `const ArrowSettings*` set
// before it wakes; one made without them plays with the declared defaults.
namespace settings {

// Every designer number is finite and no larger than this: float and int both hold it exactly
// enough, and the products the game makes of two of them stay finite.
inline constexpr double kMaxNumber = 1e9;

// No designer text is longer, unless its field says so: a name, a key, a file name or an address.
inline constexpr size_t kMaxTextLength = 1000;
// No list holds more entries, unless its field says so.
inline constexpr size_t kMaxEntries = 1000;

// What a value may be. Numbers (and each number of a list) lie in [min, max], above min when
// `aboveMin`; texts (and each text of a list) hold `minLength` to `maxLength` bytes; lists hold
// `minCount` to `maxCount` entries.
struct Limits {
    double min = -kMaxNumber;
    double max = kMaxNumber;
    bool aboveMin = false;
    size_t minLength = 0;
    size_t maxLength = kMaxTextLength;
    size_t minCount = 0;
    size_t maxCount = kMaxEntries;
    const char* why = nullptr;  // said after the limit when it is broken
    // For a list: an entry that is refused is left out alone (its problems logged with this),
    // and the others stay, instead of the whole list being refused.
    const char* leftOut = nullptr;
};

// What a text names, checked against what the content holds.
enum class Names { Nothing, Sprite, Sound };

// One row of a table: the key, the member of S it sets (or, for a key the file writes flat, a
// function that finds it inside S) and what it may hold.
template <class S, class T>
struct Field {
    using Value = T;
    const char* key;
    T S::*member = nullptr;
    T& (*at)(S&) = nullptr;
    bool required = true;
    Names names = Names::Nothing;  // of a text, or of each text of a list
    Limits limits{};

    bool (*valid)(const T&) = nullptr;  // a test of the value beyond its limits
    const char* invalid = nullptr;      // why a value it refuses cannot be played with

    T& Of(S& s) const { return at ? at(s) : s.*member; }

    constexpr Field Optional() const { return With([](Field& f) { f.required = false; }); }
    constexpr Field Above(double v) const { return With([v](Field& f) { f.limits.min = v, f.limits.aboveMin = true; }); }
    constexpr Field AtLeast(double v) const { return With([v](Field& f) { f.limits.min = v; }); }
    constexpr Field AtMost(double v) const { return With([v](Field& f) { f.limits.max = v; }); }
    constexpr Field Between(double lo, double hi) const {
        return With([lo, hi](Field& f) { f.limits.min = lo, f.limits.max = hi; });
    }
    // Entries of a list.
    constexpr Field Count(size_t lo, size_t hi) const {
        return With([lo, hi](Field& f) { f.limits.minCount = lo, f.limits.maxCount = hi; });
    }
    // Bytes of a text, or of each text of a list.
    constexpr Field Length(size_t lo, size_t hi) const {
        return With([lo, hi](Field& f) { f.limits.minLength = lo, f.limits.maxLength = hi; });
    }
    constexpr Field NonEmpty() const { return With([](Field& f) { f.limits.minLength = 1; }); }
    constexpr Field SpriteName() const { return With([](Field& f) { f.names = Names::Sprite; }); }
    constexpr Field SoundName() const { return With([](Field& f) { f.names = Names::Sound; }); }
    constexpr Field Why(const char* reason) const { return With([reason](Field& f) { f.limits.why = reason; }); }
    constexpr Field Valid(bool (*test)(const T&), const char* why) const {
        return With([test, why](Field& f) { f.valid = test, f.invalid = why; });
    }
    constexpr Field EachAlone(const char* leftOut) const {
        return With([leftOut](Field& f) { f.limits.leftOut = leftOut; });
    }

private:
    template <class Change>
    constexpr Field With(Change change) const {
        Field f = *this;
        change(f);
        return f;
    }
};

template <class S, class T>
constexpr Field<S, T> Key(const char* key, T S::*member) {
    return Field<S, T>{key, member};
}
// A key the file writes flat for a member of a part of S: Key("goldDuration", +[](S& s) -> float& { ... }).
template <class S, class T>
constexpr Field<S, T> Key(const char* key, T& (*at)(S&)) {
    return Field<S, T>{key, nullptr, at};
}

template <class... F>
constexpr auto Table(F... fields) {
    return std::tuple<F...>{fields...};
}

// Where a struct's Check refuses what its fields say together. `field` is the key as the file
// writes it, from the struct's own object ("waypoints", "shield.health").
class Checker {
public:
    virtual ~Checker() = default;
    virtual void Refuse(const std::string& field, const std::string& why) = 0;
    void Check(bool ok, const std::string& field, const std::string& why) {
        if (!ok) Refuse(field, why);
    }
};

// The declared defaults of a settings struct, for a component made without settings.
template <class S>
const S* Defaults() {
    static const S defaults{};
    return &defaults;
}

} // namespace settings

// A sprite a setting names: the name as the file gives it (its default in the struct) and the
// picture the content holds under it, found when the content is read.
struct SpriteRef {
    std::string name;
    std::shared_ptr<engine::Sprite> sprite;

    SpriteRef() = default;
    SpriteRef(const char* defaultName) : name(defaultName) {}
    const engine::Sprite* get() const { return sprite.get(); }
    operator const engine::Sprite*() const { return sprite.get(); }
};
