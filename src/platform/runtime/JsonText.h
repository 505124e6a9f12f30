#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON that comes from outside the program (files, the games service, content).
// Nesting is capped while parsing: copying or comparing a JSON value recurses once per level, so
// a file of 100,000 brackets would otherwise overflow the stack long after it had been read.
// A refused text leaves `out` null and `error` naming the line, the column and what was wrong
// ("line 3, column 7: syntax error while parsing object - unexpected '}'; expected string literal").
class JsonText {
public:
    static constexpr int kMaxDepth = 64;

    template <class Json>
    static bool Parse(std::string_view text, Json& out, std::string& error, int maxDepth = kMaxDepth);

    // As Parse, and the text must hold an object.
    template <class Json>
    static bool ParseObject(std::string_view text, Json& out, std::string& error, int maxDepth = kMaxDepth) {
        if (!Parse(text, out, error, maxDepth)) return false;
        if (out.is_object()) return true;
        error = std::string("is ") + KindOf(out.type_name()) + ", not a JSON object";
        out = nullptr;
        return false;
    }

    // "line L, column C" of the byte at `offset` (both counted from 1).
    static std::string PositionOf(std::string_view text, std::size_t offset);
    // The library's message without its code and its own position.
    static std::string Reason(const char* what);
    // The offset of the opening bracket that goes deeper than `maxDepth`, in a text whose start
    // the parser has accepted up to there.
    static std::size_t TooDeepAt(std::string_view text, int maxDepth);

private:
    static const char* KindOf(const char* typeName);

    template <class Json>
    class DepthLimitedReader;
};

template <class Json>
class JsonText::DepthLimitedReader {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    DepthLimitedReader(Json& root, int maxDepth) : dom(root, false), limit(maxDepth) {}

    bool null() { return dom.null(); }
    bool boolean(bool v) { return dom.boolean(v); }
    bool number_integer(number_integer_t v) { return dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return dom.number_float(v, s); }
    bool string(string_t& v) { return dom.string(v); }
    bool binary(binary_t& v) { return dom.binary(v); }
    bool start_object(std::size_t n) { return Enter() && dom.start_object(n); }
    bool key(string_t& v) { return dom.key(v); }
    bool end_object() { return --depth, dom.end_object(); }
    bool start_array(std::size_t n) { return Enter() && dom.start_array(n); }
    bool end_array() { return --depth, dom.end_array(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        failedAt = position;
        reason = Reason(e.what());
        return false;
    }

    bool tooDeep = false;
    std::size_t failedAt = 0;
    std::string reason;

private:
    bool Enter() {
        if (++depth <= limit) return true;
        tooDeep = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom;
    int limit;
    int depth = 0;
};

template <class Json>
bool JsonText::Parse(std::string_view text, Json& out, std::string& error, int maxDepth) {
    out = nullptr;
    DepthLimitedReader<Json> reader(out, maxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& e) {
        // The DOM builder can still throw (a value too big to hold); it is one more unreadable text.
        reader.reason = Reason(e.what());
        reader.failedAt = text.size();
    }
    if (ok) return true;
    out = nullptr;
    if (reader.tooDeep) {
        error = PositionOf(text, TooDeepAt(text, maxDepth) + 1) + ": nested deeper than " + std::to_string(maxDepth) +
                " levels";
    } else {
        error = PositionOf(text, reader.failedAt) + ": " + (reader.reason.empty() ? "not JSON" : reader.reason);
    }
    return false;
}

} // namespace engine
