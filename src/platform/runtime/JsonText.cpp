/*
 * Turns a refused JSON text into a message saying where it went wrong and why. Parse in the header
 * passes the parser's byte count to PositionOf and the exception text to Reason. When the depth
 * limit stopped the parse, it finds the place with TooDeepAt instead.
 */
#include "platform/runtime/JsonText.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::string JsonText::PositionOf(std::string_view text, std::size_t offset) {
    // `offset` counts bytes read, the wrong one included; past the end means "at the end".
    const std::size_t index = std::min(offset == 0 ? 0 : offset - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(index - lineStart + 1);
}

std::string JsonText::Reason(const char* what) {
    std::string_view s = what ? what : "";
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (!s.empty() && s.front() == '[') {
        if (const auto close = s.find("] "); close != std::string_view::npos) s.remove_prefix(close + 2);
    }
    // This matches only at the start of the text, so the bracketed code has to be removed first.
    if (s.rfind("parse error", 0) == 0) {
        if (const auto colon = s.find(": "); colon != std::string_view::npos) s.remove_prefix(colon + 2);
    }
    return std::string(s);
}

std::size_t JsonText::TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps \" from ending the string, after which brackets
            // inside text would be counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 1, "[[" returns 1; Parse adds one because PositionOf counts bytes
            // read.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

const char* JsonText::KindOf(const char* typeName) {
    if (std::strcmp(typeName, "array") == 0) return "a list";
    if (std::strcmp(typeName, "string") == 0) return "a text";
    if (std::strcmp(typeName, "number") == 0) return "a number";
    if (std::strcmp(typeName, "boolean") == 0) return "true or false";
    if (std::strcmp(typeName, "null") == 0) return "null";
    return "something else";
}

} // namespace engine
