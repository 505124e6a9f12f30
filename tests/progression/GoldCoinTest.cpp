#include "ProgressionFixture.h"
#include "SoundLog.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/GoldCoinPopup.h"
#include "progression/ResourcesManager.h"
#include "scenes/UiFactory.h"
#include "ui/CanvasManager.h"

namespace {

// A camera, a HUD canvas with the gold icon, the gold manager and one coin in the pool.
class GoldCoinTest : public ProgressionTest {
protected:
    ResourcesManager* gold = nullptr;
    engine::ui::RectTransform* icon = nullptr;
    engine::ui::Text* label = nullptr;
    engine::GameObject* coin = nullptr;

    void SetUp() override {
        ProgressionTest::SetUp();
        engine::Camera::SetScreenSize({1920, 1080});
        ObjectPooler* pooler = nullptr;
        {
            engine::BuildScope scope;
            engine::GameObject* cam = engine::CreateObject("Main Camera");
            cam->transform.localPosition = {0, 0, -10};
            cam->AddComponent<engine::Camera>();
            engine::GameObject* canvas = uifactory::Canvas("GameplayCanvas", 10);
            auto* canvasManager = canvas->AddComponent<CanvasManager>();
            engine::GameObject* iconObject = uifactory::Rect("GoldIcon", canvas, uifactory::At(0.1f, 0.9f), {80, 80}, {12, -7});
            icon = engine::ui::RectTransform::Ensure(*iconObject);
            canvasManager->goldCoinRectTransform = icon;
            CanvasManager::instance = canvasManager;  // the canvas publishes itself in the game
            gold = engine::CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
            label = engine::CreateObject("GoldText")->AddComponent<engine::ui::Text>();
            label->text = "scene";
            gold->goldText = label;
        }
        pooler = Pool(1);
        Frames(2);  // past the first frame, whose frame time is 0
        coin = pooler->pooledObjects[0];
        ASSERT_TRUE(coin->GetComponent<GoldCoinPopup>());
    }
};

TEST_F(GoldCoinTest, ACoinCreditsItsGoldWhenItArrivesAfterOneSecond) {
    gold->ManageGold(5, {2, 1});
    ASSERT_TRUE(coin->activeSelf());
    EXPECT_EQ(coin->transform.Parent(), &icon->transform());
    EXPECT_EQ(coin->transform.GetSiblingIndex(), 0);
    EXPECT_EQ(coin->GetComponent<GoldCoinPopup>()->goldAmount, 5);

    float lastScale = 2;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(gold->GetCurrentGold(), 0) << "frame " << i;
        const engine::Vec3 s = coin->transform.localScale;
        EXPECT_LT(s.x, lastScale);
        EXPECT_GT(s.x, 0.5f);
        EXPECT_FLOAT_EQ(s.z, 0);
        lastScale = s.x;
        Frames(1);
    }
    EXPECT_EQ(gold->GetCurrentGold(), 5);
    EXPECT_EQ(label->text, "5");
    // Back in the pool, emptied and parked at the origin.
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->GetComponent<GoldCoinPopup>()->goldAmount, 0);
    EXPECT_EQ(coin->transform.Parent(), &ObjectPooler::instance->gameObject->transform);
    EXPECT_EQ(coin->GetComponent<engine::ui::RectTransform>()->anchoredPosition, (engine::Vec2{0, 0}));
    Frames(20);
    EXPECT_EQ(gold->GetCurrentGold(), 5);  // never credited twice
}

// The coin leaves from the drop on screen and lands on the middle of the icon, on every screen
// shape (the icon's own anchored position places the icon, not the coin).
TEST_F(GoldCoinTest, TheFlightGoesFromTheDropToTheIconsCentreOnEveryScreen) {
    const engine::Vec2 screens[] = {{1920, 1080}, {1080, 1920}, {2400, 1080}, {1024, 768}};
    auto* rect = coin->GetComponent<engine::ui::RectTransform>();
    for (const engine::Vec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        engine::Camera::SetScreenSize(screen);
        engine::ui::Canvas::SetScreenSize(screen);
        Frames(1);
        const engine::Vec2 drop{-3, 2};
        const engine::Vec3 from = engine::Camera::main->WorldToScreenPoint({drop.x, drop.y, 0});
        gold->ManageGold(1, drop);
        engine::ui::Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(rect->ScreenRect().Center().x, from.x, 0.5);
        EXPECT_NEAR(rect->ScreenRect().Center().y, from.y, 0.5);
        const engine::Vec2 to = icon->ScreenRect().Center();
        Frames(4);  // halfway in time, halfway along the straight line
        engine::ui::Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(rect->ScreenRect().Center().x, (from.x + to.x) / 2, 0.5);
        EXPECT_NEAR(rect->ScreenRect().Center().y, (from.y + to.y) / 2, 0.5);
        Frames(3);  // the last frame before it lands: an eighth of the way left
        engine::ui::Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(rect->ScreenRect().Center().x, to.x + (from.x - to.x) / 8, 0.5);
        EXPECT_NEAR(rect->ScreenRect().Center().y, to.y + (from.y - to.y) / 8, 0.5);
        Frames(2);
        EXPECT_FALSE(coin->activeSelf());
    }
}

TEST_F(GoldCoinTest, AtTimeScaleZeroACoinStandsStillAndCreditsNothing) {
    gold->ManageGold(3, {0, 0});
    Frames(3);
    auto* rect = coin->GetComponent<engine::ui::RectTransform>();
    engine::Time::SetTimeScale(0);
    Frames(1);  // places the coin for the time already counted
    const engine::Vec2 at = rect->anchoredPosition;
    Frames(50);
    EXPECT_EQ(rect->anchoredPosition, at);
    EXPECT_EQ(gold->GetCurrentGold(), 0);
    EXPECT_EQ(label->text, "scene");
    engine::Time::SetTimeScale(1);
    Frames(8);
    EXPECT_EQ(gold->GetCurrentGold(), 3);
}

TEST_F(GoldCoinTest, WithNoFreeCoinTheGoldIsLostButTheCoinSoundPlays) {
    SoundLog sounds;
    gold->ManageGold(3, {0, 0});
    gold->ManageGold(4, {0, 0});  // the only coin is flying
    EXPECT_EQ(sounds.Count(AudioType::Coin), 2);
    Frames(15);
    EXPECT_EQ(gold->GetCurrentGold(), 3);
    // Spending is immediate and has no bounds.
    gold->IncreaseGold(-10);
    EXPECT_EQ(gold->GetCurrentGold(), -7);
    EXPECT_EQ(label->text, "-7");
}

} // namespace
