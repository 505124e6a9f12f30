// The player taps the sign-in button while the start-up sign-in is still out and the button's
// sign-in succeeds: the start-up one, given up on or answered late, never signs the player out,
// and the slot is loaded.
#include "app/GameSession.h"

namespace {

TEST(StartUpSignInTest, ASignInTappedWhileTheStartUpOneIsOutStandsWhenTheFirstIsGivenUpOn) {
    struct Case {
        const char* name;
        const char* answers;
    };
    // The games service gives up on a request after 10 s (600 frames).
    const Case cases[] = {
        {"never answered", R"({"sign-in": ["NoAnswer"]})"},
        {"answered after its timeout", R"({"sign-in": [{"status": "Success", "frames": 700}]})"},
        {"answered late", R"({"sign-in": [{"status": "Success", "frames": 300}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession::Setup setup;
        setup.save = "all";
        setup.highScore = 500;
        setup.slot = R"({"totalPlayTime": 300.0, "highScore": 900, "hasCompletedTapTutorial": true,
            "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})";
        setup.gamesService = c.answers;
        GameSession s(setup);
        ASSERT_TRUE(s.Run("until MainMenu\nframes 30"));
        ASSERT_EQ(s.State()["signedIn"], false);
        ASSERT_TRUE(s.TapOn("GooglePlayButton"));

        // Until the first load is in (after the start-up sign-in is answered or given up on), the
        // game is never signed in and then out again.
        bool wasSignedIn = false;
        for (int i = 0; i < 90 && s.State()["highScore"] == 0; ++i) {
            s.Run("frames 10");
            const bool signedIn = s.State()["signedIn"].get<bool>();
            EXPECT_FALSE(wasSignedIn && !signedIn) << "signed out after a sign-in that succeeded";
            wasSignedIn = wasSignedIn || signedIn;
        }
        // On past the frame the start-up sign-in's latest answer is scripted for.
        const int frame = s.State()["frame"].get<int>();
        if (frame < 760) s.Run("frames " + std::to_string(760 - frame));
        EXPECT_TRUE(wasSignedIn) << "the button's sign-in came in";
        EXPECT_EQ(s.State()["signedIn"], true) << "signed out after a sign-in that succeeded";
        EXPECT_EQ(s.State()["highScore"], 900) << "the slot was loaded";
    }
}

} // namespace
