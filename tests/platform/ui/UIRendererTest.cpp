/*
 * Runs the UI renderer against a device that records calls instead of drawing, then checks what
 * was sent, in which order and at what size. A test builds a canvas tree with the fixture's
 * helpers, calls Draw or Prepare, and reads the recorded list. The tests cover ordering, canvas
 * scaling, mask cut-outs, button tint and the preparing pass, which goes through the same device
 * methods as drawing and is told apart by the recorded kind.
 */
#include <memory>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UIRenderer.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::ui::CompareFunction;
using engine::ui::Image;
using engine::ui::Material;
using engine::ui::UIRenderer;

namespace {
// Writes down every draw call.
class RecordingDevice : public engine::GraphicsDevice {
public:
    // The draw methods fill this by position, so a new or moved field means changing both
    // initialiser lists. Quads use center and size, texts use box, and the fields of the other
    // kind stay empty.
    struct Call {
        // During a preparing pass the values are "prepare" and "prepare text" instead.
        std::string kind;  // "quad" or "text"
        const engine::Texture* texture = nullptr;
        Vec2 center, size;
        float rotation = 0;
        Color color;
        std::string text;
        float fontSize = 0;
        Rect box;
        // For texts this also includes the animated font scale, so dividing a recorded size by it
        // gives the size at rest.
        float animated = 1;  // the animated scale it was drawn with
    };
    // Independent of the size the fixture gives the canvases; the scaled tests change only this
    // one and expect the canvases to follow it when drawn.
    Vec2 screen{1920, 1080};
    std::vector<Call> calls;

    Vec2 ScreenSize() const override { return screen; }
    void Clear(Color) override {}
    void DrawQuad(const engine::Texture* texture, Vec2 center, Vec2 size, float rotationDegrees, Color tint, bool,
                  bool) override {
        // Preparing and drawing both arrive here, and the device's own flag decides which kind is
        // written.
        calls.push_back({Preparing() ? "prepare" : "quad", texture, center, size, rotationDegrees, tint, "", 0, {}, AnimatedScale()});
    }
    void DrawText(const std::string& utf8, float fontSize, Color color, Rect box, engine::TextAlign) override {
        calls.push_back({Preparing() ? "prepare text" : "text", nullptr, {}, {}, 0, color, utf8, fontSize, box,
                         AnimatedScale() * AnimatedFontScale()});
    }
    Vec2 MeasureText(const std::string&, float) override { return {}; }
    void Present() override {}
};

// The cut-out overlay: drawn with NotEqual, everywhere but over the mask it sits under.
class CutoutImage : public Image {
public:
    Material materialForRendering() const override {
        // Starts from the material Image works out and changes only the comparison, in the result
        // and not in the image's stored material.
        return Image::materialForRendering().WithStencilComparison(CompareFunction::NotEqual);
    }
};

bool Overlaps(Rect a, Rect b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap; pieces
    // cut flush against a hole rely on that.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

class UIRendererTest : public UITest {
protected:
    RecordingDevice device;
    // Takes the colour of each recorded call in order, without looking at its kind.
    std::vector<Color> QuadColors() const {
        std::vector<Color> out;
        for (const auto& c : device.calls) out.push_back(c.color);
        return out;
    }
};

TEST_F(UIRendererTest, CanvasesDrawBySortingOrderThenCreationAndTreesDepthFirst) {
    // Created first but sorted last, so creation order alone would give the wrong result.
    engine::GameObject* top = MakeCanvas("Top", 2);
    engine::GameObject* first = MakeCanvas("First", 0);
    engine::GameObject* second = MakeCanvas("Second", 0);
    // The red channel serves as an identity number that can be read back from the recorded calls.
    auto tag = [](Image* image, float r) { image->color = {r, 0, 0, 1}; };
    tag(MakeImage("top", top, {0, 0}, {10, 10}), 9);
    Image* parent = MakeImage("parent", first, {0, 0}, {10, 10});
    tag(parent, 1);
    tag(MakeImage("child", parent->gameObject, {0, 0}, {10, 10}), 2);
    tag(MakeImage("sibling", first, {0, 0}, {10, 10}), 3);
    // This image and the disabled one carry no tag; if either were drawn, its colour would add an
    // extra entry to the order.
    Image* hidden = MakeImage("hidden", first, {0, 0}, {10, 10});
    hidden->gameObject->SetActive(false);
    Image* disabled = MakeImage("disabled", first, {0, 0}, {10, 10});
    disabled->SetEnabled(false);
    tag(MakeImage("second", second, {0, 0}, {10, 10}), 4);

    UIRenderer::Draw(device);
    std::vector<float> order;
    for (const Color& c : QuadColors()) order.push_back(c.r);
    // First's tree comes out as parent 1, child 2, sibling 3; then Second's 4, created later at
    // the same sorting order; then Top's 9.
    EXPECT_EQ(order, (std::vector<float>{1, 2, 3, 4, 9}));
}

TEST_F(UIRendererTest, ImagesDrawTheirSpriteOrAPlainQuadInTheirScreenRectangle) {
    device.screen = {3840, 2160};
    engine::GameObject* canvas = MakeCanvas();
    canvas->AddComponent<engine::ui::CanvasScaler>();
    auto texture = std::make_shared<engine::Texture>(nullptr, "coin");
    engine::Sprite sprite{"coin", texture};
    Image* withSprite = MakeImage("coin", canvas, {100, 0}, {50, 20});
    withSprite->sprite = &sprite;
    withSprite->color = {1, 1, 0, 0.5f};
    Image* plain = MakeImage("plain", canvas, {0, 0}, {10, 10});
    plain->transform().localRotationZ = 30;

    UIRenderer::Draw(device);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].texture, texture.get());
    // The centre is (960 + 100) * 2 = 2120 across and 540 * 2 = 1080 up.
    EXPECT_EQ(device.calls[0].center, (Vec2{2120, 1080}));
    EXPECT_EQ(device.calls[0].size, (Vec2{100, 40})) << "scaled with the canvas";
    EXPECT_EQ(device.calls[0].color, (Color{1, 1, 0, 0.5f}));
    EXPECT_EQ(device.calls[1].texture, nullptr);
    EXPECT_NEAR(device.calls[1].rotation, 30, 1e-4f);
    // The quad is sent with its unrotated width, 10 * 2 = 20, and the angle beside it, not as the
    // box around the turned shape.
    EXPECT_NEAR(device.calls[1].size.x, 20, 1e-3f);
}

TEST_F(UIRendererTest, CutoutOverlayDrawsEverywhereButOverItsMask) {
    engine::GameObject* canvas = MakeCanvas();
    engine::ui::RectTransform* hole = MakeRect("hole", canvas, {100, 50}, {200, 100});
    hole->gameObject->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    hole->gameObject->AddComponent<Image>();
    engine::ui::RectTransform* overlayRect = MakeRect("overlay", hole->gameObject, {0, 0}, {0, 0});
    overlayRect->anchorMin = {0.5f, 0.5f};
    overlayRect->sizeDelta = {1920, 1080};
    overlayRect->anchoredPosition = {-100, -50};  // back over the whole screen
    auto* overlay = overlayRect->gameObject->AddComponent<CutoutImage>();
    overlay->color = {0, 0, 0, 0.7f};

    UIRenderer::Draw(device);
    const Rect holeOnScreen = hole->ScreenRect();
    // The hole spans 960 to 1160 across and 540 to 640 up, wholly inside the overlay, so what
    // remains is one piece on each of its four sides.
    ASSERT_EQ(device.calls.size(), 4u) << "the hidden mask graphic draws nothing; the overlay draws four pieces";
    float area = 0;
    for (const auto& c : device.calls) {
        const Rect piece{c.center.x - c.size.x / 2, c.center.y - c.size.y / 2, c.size.x, c.size.y};
        EXPECT_FALSE(Overlaps(piece, holeOnScreen));
        EXPECT_EQ(c.color, (Color{0, 0, 0, 0.7f}));
        area += c.size.x * c.size.y;
    }
    // A missing piece would lower the sum and a doubled one would raise it; the target is 2073600
    // - 20000 = 2053600.
    EXPECT_NEAR(area, 1920.0f * 1080 - 200 * 100, 1.0f);

    // Materials hold the comparison as a float, and 6 is the number that stands for NotEqual.
    EXPECT_EQ(overlay->materialForRendering().GetFloat(Material::kStencilComp), 6.0f);
    EXPECT_EQ(overlay->material.HasProperty(Material::kStencilComp), false) << "the image's own material is untouched";
    // A plain image on the same object, under the same mask, gets Equal, so NotEqual comes from
    // the subclass and not from the place in the tree.
    Image* normal = overlayRect->gameObject->AddComponent<Image>();
    EXPECT_EQ(normal->materialForRendering().StencilComparison(), CompareFunction::Equal);
    EXPECT_EQ(normal->MaterialWithStencil(CompareFunction::NotEqual).StencilComparison(), CompareFunction::NotEqual);
}

TEST_F(UIRendererTest, HoleOutsideTheOverlayLeavesTheOverlayWhole) {
    engine::GameObject* canvas = MakeCanvas();
    // Centred at 960 + 2000 = 2960, far to the right of the overlay, which is brought back to 760
    // to 1160.
    engine::ui::RectTransform* hole = MakeRect("hole", canvas, {2000, 0}, {100, 100});
    hole->gameObject->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    hole->gameObject->AddComponent<Image>();
    engine::ui::RectTransform* overlayRect = MakeRect("overlay", hole->gameObject, {-2000, 0}, {400, 400});
    overlayRect->gameObject->AddComponent<CutoutImage>();
    UIRenderer::Draw(device);
    // With nothing to cut, the overlay must come through as one quad and not as pieces.
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].size, (Vec2{400, 400}));
}

TEST_F(UIRendererTest, TextsDrawInTheirRectangleAtTheCanvasScaledSize) {
    device.screen = {960, 540};
    engine::GameObject* canvas = MakeCanvas();
    canvas->AddComponent<engine::ui::CanvasScaler>();
    auto* label = MakeRect("score", canvas, {0, 0}, {400, 100})->gameObject->AddComponent<engine::ui::Text>();
    label->text = "Score: 12";
    label->fontSize = 37.5f;
    label->color = {1, 1, 1, 1};
    MakeRect("empty", canvas, {0, 0}, {10, 10})->gameObject->AddComponent<engine::ui::Text>();

    UIRenderer::Draw(device);
    ASSERT_EQ(device.calls.size(), 1u) << "an empty text draws nothing";
    EXPECT_EQ(device.calls[0].kind, "text");
    EXPECT_EQ(device.calls[0].text, "Score: 12");
    // The screen is half the reference size, so 37.5 * 0.5 = 18.75.
    EXPECT_FLOAT_EQ(device.calls[0].fontSize, 18.75f);
    // The box halves to 200 x 50 around the screen's centre (480, 270), which puts its corner at
    // 380, 245.
    ExpectRectNear(device.calls[0].box, {380, 245, 200, 50});
}

TEST_F(UIRendererTest, ButtonTintMultipliesItsImage) {
    engine::GameObject* canvas = MakeCanvas();
    int clicks = 0;
    engine::ui::Button* button = MakeButton("Buy", canvas, {0, 0}, {100, 100}, &clicks);
    button->gameObject->GetComponent<Image>()->color = {1, 0.5f, 1, 1};
    button->interactable = false;
    UIRenderer::Draw(device);
    ASSERT_EQ(device.calls.size(), 1u);
    // A button that is not interactable tints by 0.78 in each colour channel and 0.5 in alpha;
    // green shows the multiplication, 0.5 * 0.78 = 0.39.
    EXPECT_EQ(device.calls[0].color, (Color{0.78f, 0.39f, 0.78f, 0.5f}));
}

// A scene's pictures are made before its screens are first shown: preparing walks every image
// and text, shown or hidden, at the size it is shown at (a panel's pop-in divided out), and
// draws nothing.
TEST_F(UIRendererTest, PreparingGoesThroughHiddenImagesAndTextsAtTheSizeTheyAreShownAt) {
    engine::GameObject* canvas = MakeCanvas();
    auto texture = std::make_shared<engine::Texture>(nullptr, "panel");
    engine::Sprite sprite{"panel", texture};
    Image* shown = MakeImage("hud", canvas, {-500, 0}, {100, 50});
    shown->sprite = &sprite;
    engine::ui::RectTransform* holder = MakeRect("holder", canvas, {0, 0}, {800, 600});
    holder->gameObject->SetActive(false);
    Image* panel = MakeImage("panel", holder->gameObject, {0, 0}, {400, 300});
    panel->sprite = &sprite;
    // At this scale the panel would measure 400 * 0.2 = 80 on screen, while its picture is needed
    // for 400.
    panel->transform().localScale = {0.2f, 0.2f, 1};  // popping in, made for where it ends
    panel->transform().pictureScale = 1;
    Image* hiddenIcon = MakeImage("icon", panel->gameObject, {0, 0}, {60, 60});
    hiddenIcon->sprite = &sprite;
    // Inactive itself as well as under an inactive holder, so both ways of being hidden are
    // covered.
    hiddenIcon->gameObject->SetActive(false);
    auto* caption = MakeRect("caption", panel->gameObject, {0, 0}, {300, 80})->gameObject->AddComponent<engine::ui::Text>();
    caption->text = "Game Over";
    caption->fontSize = 40;
    auto* empty = MakeRect("empty", panel->gameObject, {0, 0}, {300, 80})->gameObject->AddComponent<engine::ui::Text>();
    empty->fontSize = 40;

    UIRenderer::Prepare(device);
    EXPECT_FALSE(device.Preparing()) << "drawing again afterwards";
    ASSERT_EQ(device.calls.size(), 4u) << "an empty text makes nothing";
    // In tree order: hud, panel, icon. The icon inherits the panel's scale, which has to be
    // divided out for it too.
    const float made[] = {100, 400, 60};  // the width each is made for
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(device.calls[i].kind, "prepare");
        EXPECT_NEAR(device.calls[i].size.x / device.calls[i].animated, made[i], 1e-3f) << i;
    }
    EXPECT_EQ(device.calls[3].kind, "prepare text");
    EXPECT_EQ(device.calls[3].text, "Game Over");
    EXPECT_NEAR(device.calls[3].fontSize / device.calls[3].animated, 40, 1e-3f) << "made at the size it shows at";
    EXPECT_NEAR(device.calls[3].box.width / device.calls[3].animated, 300, 1e-3f);
    device.calls.clear();
    UIRenderer::Draw(device);
    // The holder is still inactive, so preparing has not switched anything on and only the hud is
    // drawn.
    ASSERT_EQ(device.calls.size(), 1u) << "hidden ones are not drawn";
    EXPECT_EQ(device.calls[0].kind, "quad");
}

// A button that changes its picture with its state: the pictures of its other states are made
// with its own, at its size, and it still shows its own.
TEST_F(UIRendererTest, PreparingMakesThePicturesAnImageIsGivenToShowLater) {
    engine::GameObject* canvas = MakeCanvas();
    auto locked = std::make_shared<engine::Texture>(nullptr, "locked"), open = std::make_shared<engine::Texture>(nullptr, "open");
    engine::Sprite lockedSprite{"locked", locked}, openSprite{"open", open};
    Image* face = MakeImage("face", canvas, {0, 0}, {136, 136});
    face->sprite = &lockedSprite;
    // The image lists these sprites beside its current one; they are prepared after it at the same
    // size.
    face->alsoShows = {&openSprite};

    UIRenderer::Prepare(device);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].texture, locked.get());
    EXPECT_EQ(device.calls[1].texture, open.get());
    EXPECT_EQ(device.calls[1].size.x, 136);
    // Preparing must leave the current sprite in place, or the button would come up with the wrong
    // face.
    EXPECT_EQ(face->sprite, &lockedSprite);
}
