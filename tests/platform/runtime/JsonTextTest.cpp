/*
 * Pins down how JSON text is turned into a document or refused with one line of explanation. The
 * tests feed short texts to Parse and ParseObject and compare the whole error string, so wording,
 * line and column are all part of the contract. A shared template helper checks refusals, which
 * lets the same expectation run against several JSON value types. The nesting limit is tried well
 * past its edge and exactly on it.
 */
#include <gtest/gtest.h>

#include "platform/runtime/JsonText.h"

using engine::JsonText;

namespace {

// Gives depth opening brackets followed by as many closing ones, so the text is balanced and only
// its depth can be the reason for a refusal.
std::string Nested(size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

// The save file's own JSON type: ordered keys, floats kept as float.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

// Starts from 42 rather than null, so the null check proves that a failed Parse clears what the
// caller passed in. The text is cut to 40 characters in messages because some inputs are huge.
template <class Json>
void ExpectRefusedAt(const std::string& text, const std::string& expected) {
    Json out = 42;
    std::string error;
    EXPECT_FALSE(JsonText::Parse(text, out, error)) << text.substr(0, 40);
    EXPECT_TRUE(out.is_null());
    EXPECT_EQ(error, expected) << text.substr(0, 40);
}

TEST(JsonTextTest, DeepNestingIsRefusedWhereItGoesTooDeepForEveryJsonType) {
    // 88,000 brackets is the text that used to overflow the stack when copied.
    const std::string deepArrays = Nested(88000);
    std::string deepObjects;
    for (int i = 0; i < 88000; ++i) deepObjects += "{\"a\":";
    deepObjects += "1" + std::string(88000, '}');
    ExpectRefusedAt<nlohmann::json>(deepArrays, "line 1, column 65: nested deeper than 64 levels");
    ExpectRefusedAt<nlohmann::ordered_json>(deepArrays, "line 1, column 65: nested deeper than 64 levels");
    // One opening takes five characters, so the 65th brace stands at 64 * 5 + 1 = 321.
    ExpectRefusedAt<SaveJson>(deepObjects, "line 1, column 321: nested deeper than 64 levels");
    // Brackets inside texts neither count nor confuse the position.
    ExpectRefusedAt<nlohmann::json>("{\"k\": \"[[[\\\"{{\",\n  \"d\": " + Nested(70) + "}",
                                    "line 2, column 71: nested deeper than 64 levels");
}

TEST(JsonTextTest, SixtyFourLevelsAreReadAndCopiedWhole) {
    nlohmann::ordered_json out;
    std::string error;
    ASSERT_TRUE(JsonText::Parse(Nested(64, '[', ']'), out, error)) << error;
    const nlohmann::ordered_json copy = out;
    EXPECT_EQ(copy, out);
    // The optional last argument replaces the limit of 64, and it is inclusive: ten levels pass
    // and eleven fail.
    EXPECT_TRUE(JsonText::Parse(Nested(10), out, error, 10));
    EXPECT_FALSE(JsonText::Parse(Nested(11), out, error, 10));
}

TEST(JsonTextTest, ASyntaxErrorNamesItsLineColumnAndWhatWasWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The column is that of the character where reading stopped, not where the bad token began: in
    // the text with "tru" the word starts at column 7, but the closing brace at column 10 ends it.
    const Case cases[] = {
        {"", "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"{\n  \"a\": 1,\n  \"b\" 2\n}",
         "line 3, column 7: syntax error while parsing object separator - unexpected number literal; expected ':'"},
        {"{\"a\": tru}", "line 1, column 10: syntax error while parsing value - invalid literal; last read: '\"a\": tru}'"},
        {"{}\n{}", "line 2, column 1: syntax error while parsing value - unexpected '{'; expected end of input"},
        {"{\"a\": [1, 2}", "line 1, column 12: syntax error while parsing array - unexpected '}'; expected ']'"},
        {"{\"a\": \"\xff\"}", "line 1, column 8: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xff'"},
        {"[1e400]", "line 1, column 6: number overflow parsing '1e400'"},
        {"{\n", "line 2, column 1: syntax error while parsing object key - unexpected end of input; expected string literal"},
    };
    for (const Case& c : cases) ExpectRefusedAt<nlohmann::json>(c.text, c.error);
}

TEST(JsonTextTest, ParseObjectSaysWhatTheTextHoldsInstead) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"{\"a\": 1}", true, ""},
        {"[1]", false, "is a list, not a JSON object"},
        {"\"save\"", false, "is a text, not a JSON object"},
        {"3", false, "is a number, not a JSON object"},
        {"null", false, "is null, not a JSON object"},
    };
    for (const Case& c : cases) {
        nlohmann::json out;
        std::string error;
        // A list or a number is valid JSON, so these refusals come from the check on the kind of
        // value. On success the error must be empty.
        EXPECT_EQ(JsonText::ParseObject(c.text, out, error), c.ok) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(out.is_object(), c.ok) << c.text;
    }
}

} // namespace
