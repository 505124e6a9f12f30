#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "fx/IncreaseEffect.h"
#include "fx/PanelAnimation.h"
#include "fx/ScoreEffect.h"
#include "fx/UIIdleAnimation.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/render/SdlTextRenderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace {

// The UI's animations scale a picture or a text for a moment (a panel popping in, a pulse): the
// device makes each once for the size the animation is made for and scales it on the way,
// instead of rasterising and rendering it again at every frame's size.
class AnimatedPicturesTest : public ::testing::Test {
public:  // the cases below set their animations up through it
    engine::Runtime rt;
    std::unique_ptr<engine::SdlGraphicsDevice> device = engine::SdlGraphicsDevice::CreateHeadless(960, 540);
    int rasters = 0;
    std::shared_ptr<engine::Texture> texture;
    engine::Sprite sprite;
    GameManager* gm = nullptr;

    AnimatedPicturesTest() {
        engine::ui::Canvas::SetScreenSize({960, 540});
        NewTexture();
        gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->gameState = GameState::InGame;
    }
    // A stand-in for an SVG: a picture of 300 x 200 that counts its rasters.
    void NewTexture() {
        rasters = 0;
        texture = std::make_shared<engine::Texture>(
            [this](int w, int h, int first, int rows) {
                if (first == 0) ++rasters;  // a raster begun: some are made a strip at a time
                const int height = rows > 0 ? rows : h > 0 ? h : std::max(1, static_cast<int>(std::lround(w / 1.5)));
                SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, height, 32, SDL_PIXELFORMAT_RGBA32);
                SDL_FillRect(s, nullptr, 0xffffffffu);
                return s;
            },
            300, 200, "panel.svg");
        sprite = {"panel", texture};
    }
    ~AnimatedPicturesTest() override { engine::ui::Canvas::SetScreenSize({1920, 1080}); }

    // A canvas with an element holding a picture and a label.
    engine::GameObject* Element(bool active) {
        engine::GameObject* canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* o = rt.CreateObject("Panel", canvas, active);
        engine::ui::RectTransform::Ensure(*o)->sizeDelta = {300, 200};
        o->AddComponent<engine::ui::Image>()->sprite = &sprite;
        engine::GameObject* label = rt.CreateObject("Label", o);
        engine::ui::RectTransform::Ensure(*label)->sizeDelta = {280, 60};
        auto* text = label->AddComponent<engine::ui::Text>();
        text->text = "Choose a gadget";
        text->fontSize = 36;
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.Tick(1.0 / 60);
            device->Clear({0, 0, 0, 1});
            engine::ui::UIRenderer::Draw(*device);
            device->Present();
        }
    }
};

TEST_F(AnimatedPicturesTest, EachAnimationMakesItsPictureAndTextOnceForTheSizeItIsMadeFor) {
    ASSERT_TRUE(device);
    struct Case {
        const char* what;
        std::function<engine::GameObject*(AnimatedPicturesTest&)> start;  // the element
        int frames;
        int rasters;  // at most, over the animation
        unsigned long long texts;  // at most
    };
    const Case cases[] = {
        {"a panel popping in: made once, for where it ends",
         [](AnimatedPicturesTest& t) {
             engine::GameObject* o = t.Element(false);
             o->AddComponent<PanelAnimation>();
             o->SetActive(true);
             return o;
         },
         40, 1, 1},
        {"the title breathing: made once, at its largest",
         [](AnimatedPicturesTest& t) {
             engine::GameObject* o = t.Element(false);
             auto* idle = o->AddComponent<UIIdleAnimation>();
             idle->maxScale = {1.3f, 1.3f};
             o->SetActive(true);
             return o;
         },
         240, 1, 1},
        {"a scale pulse: at rest, then once at its peak",
         [](AnimatedPicturesTest& t) {
             engine::GameObject* o = t.Element(true);
             t.Frames(2);
             static const PulseSettings pulseSettings{1.4f, 0.4f};
             auto* pulse = o->AddComponent<IncreaseEffect>();
             pulse->targetRectTransform = o->GetComponent<engine::ui::RectTransform>();
             pulse->settings = &pulseSettings;
             pulse->initialSize = 1;  // what it reads when it wakes with its target
             pulse->maxSize = 1.4f;
             pulse->PlayEffect();
             return o;
         },
         60, 2, 2},
        {"a font-size pulse: at rest, then once at its peak",
         [](AnimatedPicturesTest& t) {
             engine::GameObject* o = t.Element(true);
             t.Frames(2);
             engine::GameObject* label = o->FindInChildren("Label");
             static const PulseSettings pulseSettings{1.5f, 0.4f};
             auto* pulse = label->AddComponent<ScoreEffect>();
             pulse->scoreText = label->GetComponent<engine::ui::Text>();
             pulse->settings = &pulseSettings;
             pulse->initialFontSize = 36;  // what it reads when it wakes with its label
             pulse->maxFontSize = 54;
             pulse->PlayEffect();
             return o;
         },
         60, 1, 2},
    };
    for (const Case& c : cases) {
        AnimatedPicturesTest& t = *this;
        NewTexture();
        const auto textsBefore = device->Text().RenderCount();
        engine::GameObject* element = c.start(t);
        engine::ui::UIRenderer::Prepare(*device);  // as a scene's first frame does
        Frames(c.frames);
        EXPECT_LE(rasters, c.rasters) << c.what;
        EXPECT_GE(rasters, 1) << c.what << ": drawn at all";
        EXPECT_LE(device->Text().RenderCount() - textsBefore, c.texts) << c.what;
        EXPECT_GE(device->Text().RenderCount() - textsBefore, 1u) << c.what << ": drawn at all";
        // Done with this case's objects; the next starts on a clear screen.
        rt.Destroy(element->transform.Parent()->gameObject);
        rt.Tick(1.0 / 60);
    }
}

// Once the pop-in ends, the panel is drawn exactly as one that never moved: the raster is the
// drawn size, copied unscaled.
TEST_F(AnimatedPicturesTest, APanelThatHasPoppedInIsDrawnAtItsRastersSize) {
    ASSERT_TRUE(device);
    engine::GameObject* o = Element(false);
    o->AddComponent<PanelAnimation>();
    o->SetActive(true);
    Frames(40);
    EXPECT_EQ(o->transform.pictureScale, 0) << "at rest again";
    EXPECT_NE(texture->FindRaster(300, 200), nullptr);
    EXPECT_EQ(texture->RasterCount(), 1u);
    EXPECT_EQ(rasters, 1);
}

} // namespace
