/*
 * Checks a link piece by piece and hands it to the system opener only if every check passes.
 * Inspect does the parsing and has no side effects, so it can be called alone; Open acts on its
 * verdict and logs the outcome. Both share the Check record, whose scheme and host are filled in
 * as they are read, so a refusal can still name what was known by then.
 */
#include "platform/sdl/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/runtime/Log.h"

namespace engine {

namespace {
// Held inside a function so it is built on first use, whatever the order in which other static
// objects start.
UrlOpener::OpenFunction& Hook() {
    static UrlOpener::OpenFunction hook;
    return hook;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a signed char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

// Where the refusal names the link at all, it names only what is safe to show.
std::string Describe(const UrlOpener::Check& check) {
    if (check.scheme.empty()) return "";
    std::string text = " (scheme '" + check.scheme + "'";
    if (!check.host.empty()) text += ", host '" + check.host + "'";
    return text + ")";
}
} // namespace

UrlOpener::Check UrlOpener::Inspect(const std::string& url) {
    Check check;
    // Returns a copy of the check as filled so far, so a scheme read before the refusal reaches
    // the log.
    auto refuse = [&](const std::string& why) {
        check.allowed = false;
        check.reason = why;
        return check;
    };
    if (url.empty()) return refuse("the link is empty");

    // The scheme is read before the character checks so that their refusals can name it. One with
    // other characters stays empty and is never shown.
    const size_t schemeEnd = url.find("://");
    if (schemeEnd != std::string::npos) {
        const std::string scheme = url.substr(0, schemeEnd);
        bool plain = !scheme.empty();
        for (char c : scheme)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') plain = false;
        if (plain) check.scheme = Lower(scheme);
    }
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return refuse("the link holds a control character");
        if (byte == ' ') return refuse("the link holds a space");
        if (byte >= 0x80) return refuse("the link holds a character outside plain ASCII");
    }
    // Also covers a link without \"://\", so past this point schemeEnd is a real position and
    // adding 3 lands just behind the slashes.
    if (check.scheme.empty()) return refuse("the link has no scheme");
    if (check.scheme != "http" && check.scheme != "https") return refuse("only http and https links are opened");

    // The authority runs to the first '/', '?' or '#'; a user part before '@' is dropped.
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, authorityEnd == std::string::npos ? std::string::npos
                                                                                         : authorityEnd - authorityStart);
    // Takes the last '@', so \"user@Host:80\" leaves \"Host:80\". An '@' in the path or query was
    // already cut off with the authority's end.
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host = authority;
    // A bracketed IPv6 host contains colons itself, so its end is found by ']' and not by the
    // first ':'. The brackets stay part of the host.
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos) return refuse("the link's host is malformed");
        const std::string rest = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!rest.empty() && rest.front() != ':') return refuse("the link's host is malformed");
    } else if (const size_t colon = host.find(':'); colon != std::string::npos) {
        // \"Host:80\" splits into \"Host\" and \"80\". An empty port, as in \"Host:\", passes,
        // since the loop has nothing to reject.
        const std::string port = host.substr(colon + 1);
        host = host.substr(0, colon);
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return refuse("the link's port is not a number");
    }
    if (host.empty() || host == "[]") return refuse("the link has no host");
    for (size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        const bool bracketed = host.front() == '[';
        // Only the first and last characters may be brackets; between them hex digits, ':' and '.'
        // are accepted.
        const bool edge = bracketed && (i == 0 || i + 1 == host.size());
        const bool ok = edge || (bracketed ? (std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')
                                           : IsHostChar(c));
        if (!ok) return refuse("the link's host holds a character a host name cannot have");
    }
    check.host = Lower(host);
    check.allowed = true;
    return check;
}

bool UrlOpener::Open(const std::string& url) {
    const Check check = Inspect(url);
    if (!check.allowed) {
        Log::Error("Refused to open a link: " + check.reason + Describe(check));
        return false;
    }
    // Inspect has refused control characters, the null byte among them, so c_str() carries the
    // whole link. An empty hook means SDL.
    const int result = Hook() ? Hook()(url.c_str()) : SDL_OpenURL(url.c_str());
    if (result != 0) {
        Log::Error("Could not open a link" + Describe(check) + ": " + (Hook() ? "the opener failed" : SDL_GetError()));
        return false;
    }
    Log::Info("Opened a link" + Describe(check));
    return true;
}

void UrlOpener::SetOpenHook(OpenFunction hook) { Hook() = std::move(hook); }

} // namespace engine
