#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "BootedGame.h"
#include "platform/runtime/Files.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ProgressionContent.h"
#include "scenes/UpgradeTreesContent.h"

using nlohmann::json;

namespace {

// Where an element is drawn; an empty rectangle (and a failure) when there is no such element.
engine::Rect Drawn(engine::GameObject* o, const std::string& what) {
    const auto* rect = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) {
        ADD_FAILURE() << "no element " << what;
        return {};
    }
    return rect->ScreenRect();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The counts the content is held to are what the screens lay out: with as many upgrade trees and
// upgrades as the content may have, and as many gadget slots, every screen shape shows each
// upgrade button, its price and each slot apart from the others.
TEST(ContentLimitsLayoutTest, TheMostTheContentMayHoldIsLaidOutOnEveryScreen) {
    const std::string shipped = engine::Application::contentPath();
    TempDir dir;
    std::filesystem::copy(shipped, dir / "content", std::filesystem::copy_options::recursive);
    auto edit = [&dir](const std::string& file, auto change) {
        json d = json::parse(engine::Files::ReadAll(dir / ("content/" + file)));
        change(d);
        engine::Files::WriteAll(dir / ("content/" + file), d.dump());
    };
    edit("ui/upgrade_trees.json", [](json& d) {
        const json tree = d["trees"][0];
        d["trees"] = json::array();
        for (size_t t = 0; t < UpgradeTreesFile::kMaxTrees; ++t) {
            json copy = tree;
            copy["name"] = "T" + std::to_string(t);
            copy["upgrades"] = json::array();
            for (size_t u = 0; u < UpgradeTreeRecords::kMaxUpgrades; ++u) copy["upgrades"].push_back(tree["upgrades"][0]);
            d["trees"].push_back(copy);
        }
    });
    edit("progression/gadgets.json", [](json& d) {
        while (d["gadgets"].size() <= static_cast<size_t>(GadgetSettings::kMaxSlots)) d["gadgets"].push_back(d["gadgets"][0]);
        d["gadgetSlots"] = GadgetSettings::kMaxSlots;
    });
    engine::Application::SetContentPath(dir / "content");
    {
        Booted game(dir);
        ASSERT_TRUE(game.Play());
        ASSERT_FALSE(game.Find("ContentErrorCanvas"));
        for (const engine::Vec2 screen : {engine::Vec2{1920, 1080}, {1080, 1920}, {2400, 1080}, {1024, 768}}) {
            SCOPED_TRACE(ScreenName(screen));
            game.Resize(screen);
            game.Frames(2);
            // The slots: apart from each other and from the HUD's buttons.
            std::vector<engine::Rect> hud;
            for (const char* name : {"PauseButton", "HUDUpgradeButton", "MoraleButton"}) hud.push_back(Drawn(game.Find(name), name));
            for (int i = 0; i < GadgetSettings::kMaxSlots; ++i) {
                const std::string name = "GadgetSlot" + std::to_string(i);
                const engine::Rect slot = Drawn(game.Find("GadgetSlots")->FindInChildren(name), name);
                for (const engine::Rect& other : hud) EXPECT_FALSE(Overlap(slot, other)) << "slot " << i;
                hud.push_back(slot);
            }
            // The upgrade screen: every button and every price apart.
            GameManager::instance->SetGameState(GameState::Upgrade);
            game.Find("UpgradePanel")->SetActive(true);
            game.Frames(30);
            std::vector<engine::Rect> taken;
            for (size_t t = 0; t < UpgradeTreesFile::kMaxTrees; ++t) {
                engine::GameObject* tree = game.Find("Tree_T" + std::to_string(t));
                ASSERT_TRUE(tree);
                for (size_t u = 0; u < UpgradeTreeRecords::kMaxUpgrades; ++u) {
                    engine::GameObject* button = tree->FindInChildren("UpgradeButton" + std::to_string(u));
                    ASSERT_TRUE(button);
                    for (engine::GameObject* part : {button, button->FindInChildren("Price")}) {
                        const engine::Rect r = Drawn(part, "a button's part");
                        for (const engine::Rect& other : taken) EXPECT_FALSE(Overlap(r, other)) << "tree " << t << " upgrade " << u;
                        taken.push_back(r);
                    }
                }
            }
            game.Find("UpgradePanel")->SetActive(false);
            GameManager::instance->SetGameState(GameState::InGame);
        }
    }
    engine::Application::SetContentPath(shipped);
}

} // namespace
