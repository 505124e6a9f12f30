#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "BootedGame.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "scenes/GameContent.h"
#include "scenes/ScreenTexts.h"

using nlohmann::json;

namespace {

// The list of the screens' keys is the one the content is checked against: booted on string
// tables that hold only the listed keys and the content's own, every screen of the menu and of a
// run (HUD, panels, tutorials) is built without a text it does not find.
TEST(ScreenTextsTest, EveryKeyTheScreensShowIsListed) {
    const std::string shipped = engine::Application::contentPath();
    GameContent content;
    content.settings = GameSettings::Load(engine::Files::Combine(shipped, "game.json"));
    content.Load(shipped);
    std::set<std::string> kept(screentexts::kLoading.begin(), screentexts::kLoading.end());
    kept.insert(screentexts::kMainMenu.begin(), screentexts::kMainMenu.end());
    kept.insert(screentexts::kGameplay.begin(), screentexts::kGameplay.end());
    for (const std::string& k : content.settings.loadingScreen.descriptionsLocalizationKey) kept.insert(k);
    for (const std::string& k : content.menus.revive.reviveDescriptionsLocalizationKey) kept.insert(k);
    for (const GadgetData& g : content.progression.gadgets) kept.insert({g.nameLocalizationKey, g.descriptionLocalizationKey});
    for (const auto& tree : content.upgradeTrees.trees)
        for (const UpgradeData* u : tree.upgrades)
            kept.insert({u->nameLocalizationKey, u->descriptionLocalizationKey, u->valueDescriptionLocalizationKey});

    TempDir dir;
    std::filesystem::copy(shipped, dir / "content", std::filesystem::copy_options::recursive);
    for (const auto& file : std::filesystem::directory_iterator(dir / "content/text")) {
        json doc = json::parse(engine::Files::ReadAll(file.path().string()));
        for (auto& [locale, texts] : doc["tables"]["UI Text"].items())
            for (auto it = texts.begin(); it != texts.end();) it = kept.count(it.key()) ? std::next(it) : texts.erase(it);
        engine::Files::WriteAll(file.path().string(), doc.dump(2));
    }
    engine::Application::SetContentPath(dir / "content");
    engine::LogCapture log;
    {
        Booted game(dir);
        ASSERT_TRUE(game.Play()) << ::testing::PrintToString(log.Errors());
        game.Frames(30);
        EXPECT_FALSE(game.Find("ContentErrorCanvas"));
    }
    engine::Application::SetContentPath(shipped);
    for (const std::string& e : log.Errors()) EXPECT_EQ(e.find("No text for key"), std::string::npos) << e;
}

} // namespace
