#include <filesystem>

#include "platform/render/SdlGraphicsDevice.h"
#include "platform/sdl/FramePresenter.h"
#include "ui/HudFixture.h"

namespace {

// The HUD and the upgrade screen drawn headless to PNG files (kept in the test's temp folder
// for a look); drawing must not fail and must give a picture.
TEST_F(HudTest, HudAndUpgradeScreenRenderToPng) {
    auto device = engine::SdlGraphicsDevice::CreateHeadless(1920, 1080);
    ASSERT_NE(device, nullptr);
    const std::string dir = ::testing::TempDir();
    const std::string hud = dir + "/gameplay-hud.png";
    const std::string upgrades = dir + "/gameplay-upgrades.png";
    ResourcesManager::instance->IncreaseGold(20);
    engine::FramePresenter::Draw(*device);
    ASSERT_TRUE(device->Screenshot(hud));
    Gm().hasCompletedUpgradeTutorial = true;
    Cm().EnableUpgradePanel(true);
    for (int i = 0; i < 20; ++i) Tick();  // the pop-in runs on real time
    engine::FramePresenter::Draw(*device);
    ASSERT_TRUE(device->Screenshot(upgrades));
    EXPECT_GT(std::filesystem::file_size(hud), 1000u);
    EXPECT_GT(std::filesystem::file_size(upgrades), 1000u);
}

} // namespace
