/*
 * Runs the main menu the way the game builds it, with a local games service and a hook that
 * catches links. Tests start the service if they need sign-ins, build the menu, press buttons by
 * name and then look at sprites, panels, logs or the loaded scene. Sign-in answers arrive through
 * a frame hook, so frames must pass between asking and checking. A last test, without the menu,
 * reads the menu settings from good and broken JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "fx/AudioManager.h"
#include "persistence/GPGSManager.h"
#include "persistence/TempDir.h"
#include "platform/games/LocalGamesService.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "scenes/GameContent.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuContent.h"
#include "ui/MainMenuUIManager.h"

using engine::games::SignInStatus;
using engine::ui::EventSystem;

namespace {

// The main menu as the game builds it, over a game manager, an audio manager and a games
// service that answers sign-ins as told; links are caught instead of opened.
class MainMenuTest : public ::testing::Test {
protected:
    TempDir dir;
    GameContent content;
    // Declared before the runtime, so the service is still there while the runtime and its frame
    // hook are destroyed. It stays empty until StartService is called.
    std::unique_ptr<engine::games::LocalGamesService> service;
    std::vector<std::string> opened;
    engine::LogCapture log;  // sign-in answers without a save manager are logged
    engine::Runtime rt;
    GPGSManager* gpgs = nullptr;

    MainMenuTest() {
        engine::ui::Canvas::SetScreenSize({1920, 1080});
        EventSystem::ClearQueue();
        GameContent::SetCurrent(&content);
        // Records the address and returns 0, after which the opener logs the link as opened. The
        // hook captures this, so the destructor has to remove it.
        engine::UrlOpener::SetOpenHook([this](const char* url) {
            opened.emplace_back(url);
            return 0;
        });
        rt.CreateObject("GameManager")->AddComponent<GameManager>();  // its gameplay scene is "Game"
        rt.CreateObject("AudioManager")->AddComponent<AudioManager>();
        AudioManager::instance = rt.FindObjectOfType<AudioManager>();
    }
    // The hook, the service and the content are reachable through statics but belong to this
    // fixture, so they are unhooked before the members go.
    ~MainMenuTest() override {
        engine::UrlOpener::SetOpenHook({});
        engine::games::GamesService::SetCurrent(nullptr);
        GameContent::SetCurrent(nullptr);
        EventSystem::ClearQueue();
    }

    // Sets the service up with a fixed sign-in answer and creates the manager that uses it. It
    // must come before SignIn, which needs gpgs to be set.
    void StartService(SignInStatus answer) {
        engine::games::LocalGamesService::Settings s;
        s.signInAnswer = answer;
        service = std::make_unique<engine::games::LocalGamesService>(dir / "games-service", s);
        engine::games::GamesService::SetCurrent(service.get());
        // Pumping once a frame is what delivers the answers. The hook reads the service through
        // this, so after a second StartService an older hook pumps the newer service and not the
        // destroyed one.
        rt.AddFrameHook([this] { service->Pump(); });
        gpgs = rt.CreateObject("GPGSManager")->AddComponent<GPGSManager>();
    }
    void SignIn() {
        gpgs->InitGPGS();
        // The answer comes during later frames and not inside the call; ten are allowed for it.
        Frames(10);
    }
    MenuContent menus;  // held while the menu is: its manager reads them
    // The settings in menus are handed over here, so a test that wants other values has to change
    // them before this call. The one frame lets the menu start.
    void Build() {
        BuildMainMenuScene(&content, menus);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(1.0 / 60);
    }
    MainMenuUIManager& Menu() { return *MainMenuUIManager::instance; }
    // Dereferences the button and its image without a check, so the name must belong to a button
    // of the built menu.
    const engine::Sprite* ImageOf(const std::string& button) {
        return EventSystem::FindButtonNamed(button)->gameObject->GetComponent<engine::ui::Image>()->sprite;
    }
};

TEST_F(MainMenuTest, EnteringTheMenuShowsTheSignInState) {
    for (SignInStatus answer : {SignInStatus::Success, SignInStatus::Canceled}) {
        SCOPED_TRACE(static_cast<int>(answer));
        StartService(answer);
        SignIn();
        // Built after the sign-in has been answered, so the menu has to ask for the state on
        // entry; no answer arrives later to correct the sprite.
        Build();
        // Were the two sprites the same, the comparison below would pass for either answer.
        ASSERT_NE(Menu().googlePlayButtonSprite, Menu().googlePlayButtonConnectedSprite);
        EXPECT_EQ(ImageOf("GooglePlayButton"), answer == SignInStatus::Success ? Menu().googlePlayButtonConnectedSprite
                                                                               : Menu().googlePlayButtonSprite);
        // Both objects must be gone before the next answer is tried, and the destruction takes
        // effect with the following frame.
        engine::Destroy(Menu().gameObject);
        engine::Destroy(gpgs->gameObject);
        Frames(1);
    }
}

TEST_F(MainMenuTest, SignInFromTheMenuSwitchesTheButtonWhenTheAnswerArrives) {
    StartService(SignInStatus::Success);
    Build();
    EXPECT_EQ(ImageOf("GooglePlayButton"), Menu().googlePlayButtonSprite);
    ASSERT_TRUE(EventSystem::ClickButtonNamed("GooglePlayButton"));
    // The press only sends the request. The sprite may change once a frame has delivered the
    // answer, and not in hope of success.
    EXPECT_EQ(ImageOf("GooglePlayButton"), Menu().googlePlayButtonSprite) << "no answer yet";
    Frames(10);
    EXPECT_TRUE(gpgs->IsConnectedToGooglePlay());
    EXPECT_EQ(ImageOf("GooglePlayButton"), Menu().googlePlayButtonConnectedSprite);
}

TEST_F(MainMenuTest, AFailedSignInAndALeftMenuLeaveTheButtonAlone) {
    StartService(SignInStatus::InternalError);
    Build();
    ASSERT_TRUE(EventSystem::ClickButtonNamed("GooglePlayButton"));
    Frames(10);
    EXPECT_EQ(ImageOf("GooglePlayButton"), Menu().googlePlayButtonSprite);
    // After the scene is gone, an answer finds no manager alive and refreshes nothing.
    engine::Destroy(Menu().gameObject);
    Frames(1);
    EXPECT_FALSE(MainMenuUIManager::instance);
    // Hands the answer over directly, with no menu alive. The connection is still recorded, so the
    // state does not depend on there being a button to update.
    gpgs->ProcessAuthentication(SignInStatus::Success);
    EXPECT_TRUE(gpgs->IsConnectedToGooglePlay());
}

TEST_F(MainMenuTest, LeaderboardButtonOpensTheBoard) {
    StartService(SignInStatus::Success);
    Build();
    ASSERT_TRUE(EventSystem::ClickButtonNamed("LeaderboardButton"));
    // Counted by the local service, right after the press and without a frame in between.
    EXPECT_EQ(service->LeaderboardScreensShown(), 1);
}

TEST_F(MainMenuTest, SoundSwitchesToggleTheirChannelAndImageAndTwoPressesUndoIt) {
    Build();
    struct Case {
        const char* button;
        // Member pointers let one loop serve both channels: the getter is applied to the audio
        // manager, the two sprites to the menu.
        bool (AudioManager::*muted)() const;
        const engine::Sprite* MainMenuUIManager::*on;
        const engine::Sprite* MainMenuUIManager::*off;
    };
    const Case cases[] = {
        {"MusicButton", &AudioManager::IsMusicMuted, &MainMenuUIManager::musicButtonSprite,
         &MainMenuUIManager::musicButtonDisabledSprite},
        {"SoundButton", &AudioManager::IsSoundEffectMuted, &MainMenuUIManager::soundEffectButtonSprite,
         &MainMenuUIManager::soundEffectButtonDisabledSprite},
    };
    AudioManager& audio = *AudioManager::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The switch could not be seen if both sprites were the same.
        ASSERT_NE(Menu().*c.on, Menu().*c.off);
        EXPECT_EQ(ImageOf(c.button), Menu().*c.on);
        ASSERT_TRUE(EventSystem::ClickButtonNamed(c.button));
        EXPECT_TRUE((audio.*c.muted)());
        EXPECT_EQ(ImageOf(c.button), Menu().*c.off);
        ASSERT_TRUE(EventSystem::ClickButtonNamed(c.button));
        EXPECT_FALSE((audio.*c.muted)());
        EXPECT_EQ(ImageOf(c.button), Menu().*c.on);
    }
    // Asked again after the sound button's turn, whose presses must not have left the music muted.
    EXPECT_FALSE(audio.IsMusicMuted());
}

TEST_F(MainMenuTest, CreditsShowAndHideTheOverlayWithThePanel) {
    Build();
    // Both start hidden, so the checks after the press show that it was the button that revealed
    // them.
    EXPECT_FALSE(Menu().creditsPanel->activeSelf());
    EXPECT_FALSE(Menu().screenOverlay->activeSelf());
    ASSERT_TRUE(EventSystem::ClickButtonNamed("CreditsButton"));
    EXPECT_TRUE(Menu().creditsPanel->activeSelf());
    EXPECT_TRUE(Menu().screenOverlay->activeSelf());
    ASSERT_TRUE(EventSystem::ClickButtonNamed("CloseCreditsButton"));
    EXPECT_FALSE(Menu().creditsPanel->activeSelf());
    EXPECT_FALSE(Menu().screenOverlay->activeSelf());
}

TEST_F(MainMenuTest, ChatButtonOpensTheLinkOfTheSettingsAndOnlyAWebLink) {
    struct Case {
        std::string url;
        // How often the hook must be reached. With 0 the logged text is still required, so a press
        // that opens nothing leaves a message.
        size_t opens;
        const char* logged;
    };
    const Case cases[] = {
        {"https://chat.example/invite/AbC123", 1, "Opened a link"},
        {"", 0, "no chat link is set"},
        {"file:///etc/passwd", 0, "Refused to open a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Links and log lines from the previous case would otherwise satisfy this one.
        opened.clear();
        log.Clear();
        menus.mainMenu.chatInviteUrl = c.url;
        Build();
        ASSERT_TRUE(EventSystem::ClickButtonNamed("ChatButton"));
        // Stops the test on a wrong count, since opened[0] is read next and must exist.
        ASSERT_EQ(opened.size(), c.opens);
        if (c.opens) {
            EXPECT_EQ(opened[0], c.url);
        }
        EXPECT_TRUE(log.Contains(c.logged));
        engine::Destroy(Menu().gameObject);
        Frames(1);
    }
}

TEST_F(MainMenuTest, PlayButtonStartsTheAsynchronousChangeToTheGameplayScene) {
    bool built = false;
    // Stands in for the real gameplay scene: building it only sets the flag. The name must match
    // the one the game manager loads.
    engine::SceneManager::Register("Game", [&built](const engine::Scene&) { built = true; });
    Build();
    ASSERT_TRUE(EventSystem::ClickButtonNamed("PlayButton"));
    EXPECT_FALSE(built) << "the load is asynchronous";
    // Ends as soon as the scene is built, or after 30 frames, so a load that never finishes fails
    // the next check.
    for (int i = 0; i < 30 && !built; ++i) Frames(1);
    EXPECT_TRUE(built);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
}

TEST(MenuContentTest, ShippedSettingsReadAndBrokenFieldsKeepTheBuiltInValues) {
    engine::LogCapture log;
    MenuContent shipped;
    EXPECT_TRUE(shipped.Load(engine::Files::Combine(engine::Application::contentPath(), "ui/menus.json")));
    // The shipped link has to pass the same inspection that decides whether a link may be opened,
    // or the chat button would do nothing in the game.
    EXPECT_TRUE(engine::UrlOpener::Inspect(shipped.mainMenu.chatInviteUrl).allowed);
    EXPECT_FALSE(shipped.revive.countdownTexts.empty());
    EXPECT_FALSE(shipped.revive.reviveDescriptionsLocalizationKey.empty());

    struct Case {
        const char* json;
        const char* logged;
    };
    // Each row breaks one rule and names the field expected in the log. Eleven countdown entries
    // exceed the limit of 10, and "Three seconds" has 13 bytes where 6 are allowed. The misspelled
    // key is refused even though the correct one stands beside it.
    const Case cases[] = {
        {R"({"mainMenu": {"chatInviteUrl": 5}, "revive": {"countdownTexts": ["3", "2", "1"], "reviveDescriptionsLocalizationKey": ["K"]}})",
         "menus.json: field 'mainMenu.chatInviteUrl' must be a text"},
        {R"({"mainMenu": {"chatInviteUrl": ""}, "revive": {"countdownTexts": [], "reviveDescriptionsLocalizationKey": ["K"]}})",
         "menus.json: field 'revive.countdownTexts' must hold 1 to 10 entries"},
        {R"({"mainMenu": {"chatInviteUrl": ""}, "revive": {"countdownTexts": ["3", 2], "reviveDescriptionsLocalizationKey": ["K"]}})",
         "menus.json: field 'revive.countdownTexts[1]' must be a text"},
        {R"({"mainMenu": {"chatInviteUrl": ""}, "revive": {"countdownTexts": ["3", ""], "reviveDescriptionsLocalizationKey": ["K"]}})",
         "menus.json: field 'revive.countdownTexts[1]' must not be empty"},
        // Counts and lengths the countdown cannot show: a step a second, each at full size.
        {R"({"mainMenu": {"chatInviteUrl": ""}, "revive": {"countdownTexts": ["3","2","1","3","2","1","3","2","1","3","2"], "reviveDescriptionsLocalizationKey": ["K"]}})",
         "menus.json: field 'revive.countdownTexts' must hold 1 to 10 entries"},
        {R"({"mainMenu": {"chatInviteUrl": ""}, "revive": {"countdownTexts": ["Three seconds"], "reviveDescriptionsLocalizationKey": ["K"]}})",
         "menus.json: field 'revive.countdownTexts[0]' must be 1 to 6 bytes long"},
        {R"({"mainMenu": {"chatInviteUrl": "", "chatInviteURL": ""}, "revive": {"countdownTexts": ["3", "2", "1"], "reviveDescriptionsLocalizationKey": ["K"]}})",
         "menus.json: field 'mainMenu.chatInviteURL' is not a field the game knows; did you mean 'chatInviteUrl'?"},
        {R"({"mainMenu": {"chatInviteUrl": ""}})", "menus.json: field 'revive' is missing"},
        {"not json", "menus.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log.Clear();
        MenuContent m;
        EXPECT_FALSE(m.Parse(c.json));
        EXPECT_TRUE(log.Contains(c.logged));
        // The fallback covers the whole list: for ["3", 2] the result is the built-in countdown
        // and not a list shortened to its one valid entry.
        EXPECT_EQ(m.revive.countdownTexts, MenuContent{}.revive.countdownTexts);
        EXPECT_FALSE(m.revive.reviveDescriptionsLocalizationKey.empty());
    }
    // A path that does not exist is reported by the return value, like a broken field, and not by
    // an exception.
    EXPECT_FALSE(MenuContent{}.Load("/nonexistent/menus.json"));
}

} // namespace
