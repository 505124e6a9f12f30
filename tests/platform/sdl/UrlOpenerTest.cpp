/*
 * Installs a recording hook in UrlOpener, so the tests see which string reaches the opener and
 * choose the result it reports. A table of links then checks Open, Inspect and the error log
 * against one another: an accepted link reaches the hook once, a refused one leaves a single error
 * and no call. The other tests check what the log may reveal about a link and how a failing hook
 * is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/sdl/UrlOpener.h"

using engine::UrlOpener;

namespace {
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda holds this and reads hookResult when a link is opened, so a test may change
        // the result after SetUp has run.
        UrlOpener::SetOpenHook([this](const char* url) {
            opened.emplace_back(url);
            return hookResult;
        });
    }
    // Replaces the hook before the fixture dies; otherwise UrlOpener would keep a lambda pointing
    // at a destroyed object.
    void TearDown() override { UrlOpener::SetOpenHook({}); }
    std::vector<std::string> opened;
    // Zero makes Open succeed; the failure test sets -1.
    int hookResult = 0;
};

struct UrlCase {
    const char* url;
    bool allowed;
    const char* host;  // expected host when allowed
};
} // namespace

TEST_F(UrlOpenerTest, OpensOnlyPlainWebLinksWithAHost) {
    const UrlCase cases[] = {
        {"https://chat.example/invite/AbC123", true, "chat.example"},
        {"http://example.org", true, "example.org"},
        {"HTTPS://Example.ORG/path?x=1#frag", true, "example.org"},
        {"hTtP://host:8080/", true, "host"},
        {"https://user:pw@host.example/a", true, "host.example"},
        {"https://[::1]:443/", true, "[::1]"},
        {"https://host.example?code=1", true, "host.example"},
        {"", false, ""},
        {"chat.example/invite", false, ""},
        {"ftp://files.example/", false, ""},
        {"file:///etc/passwd", false, ""},
        {"javascript://alert(1)", false, ""},
        {"https://", false, ""},
        {"https:///path", false, ""},
        {"https://:80/", false, ""},
        {"https://host:80a/", false, ""},
        {"https://ho st/", false, ""},
        {"https://host/a b", false, ""},
        {"https://host/\n--flag", false, ""},
        {"https://host/\t", false, ""},
        {"https://host/\x7f", false, ""},
        {"https://ho$t/", false, ""},
        {"https://host\\evil/", false, ""},
        {"https://[::1/", false, ""},
        {"https://h\xc3\xb8st/", false, ""},
        {" https://host/", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The hook appends, so without this the size check below would count links from earlier
        // cases.
        opened.clear();
        engine::LogCapture log;
        EXPECT_EQ(UrlOpener::Open(c.url), c.allowed);
        if (c.allowed) {
            // ASSERT rather than EXPECT, because indexing opened[0] on an empty vector would be
            // undefined.
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], c.url);  // handed over unchanged
            EXPECT_EQ(UrlOpener::Inspect(c.url).host, c.host);
            EXPECT_TRUE(log.Errors().empty());
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find("Refused to open a link: "), std::string::npos);
            EXPECT_FALSE(UrlOpener::Inspect(c.url).reason.empty());
        }
    }
}

TEST_F(UrlOpenerTest, LogsNeitherPathNorQueryOfTheLink) {
    const std::string secret = "s3cr3t-invite-code";
    const std::vector<std::string> urls = {
        "https://chat.example/invite/" + secret + "?token=" + secret,  // opened
        "gopher://chat.example/" + secret,                             // refused: scheme
        "https://chat.example/" + secret + " x",                       // refused: space
        "https://" + secret + "@chat.example/",                        // user part
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        engine::LogCapture log;
        UrlOpener::Open(url);
        // With no lines the search below would pass without having checked anything.
        ASSERT_FALSE(log.Lines().empty());
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
    // The refusal must still be useful without the link: it names the rejected scheme and the
    // accepted ones.
    engine::LogCapture log;
    UrlOpener::Open("gopher://chat.example/x");
    EXPECT_TRUE(log.Contains("scheme 'gopher'"));
    EXPECT_TRUE(log.Contains("only http and https"));
}

TEST_F(UrlOpenerTest, AFailingOpenerIsReportedWithTheHostOnly) {
    hookResult = -1;
    engine::LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("https://chat.example/invite/xyz"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("chat.example"), std::string::npos);
    EXPECT_EQ(log.Errors()[0].find("xyz"), std::string::npos);
}
