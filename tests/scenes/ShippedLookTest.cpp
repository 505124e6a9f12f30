/*
 * Boots the game on its shipped content, changes its state through the managers, and checks what
 * the sprites, shaders and rectangles on screen become. The fixture gives each test a fresh
 * temporary directory and a started run. After a gadget is switched on, frames are stepped so that
 * the screen can take up the new state before it is read. Readability is computed from the
 * sprite's own pixels by the luminance helpers, not compared with a stored picture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "SpritePixels.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/AntiArrowGadget.h"
#include "progression/GadgetData.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "progression/ResourcesManager.h"
#include "scenes/BootedGame.h"
#include "ui/CanvasManager.h"
#include "ui/CastleHealthBar.h"

namespace {

// The shipped content's looks in the states the gadgets switch them to, from its own sprites, in
// a run booted as the player starts one.
class ShippedLookTest : public ::testing::Test {
protected:
    // Declared before the game because members are built in this order and the game is constructed
    // from the directory, which then also outlives it.
    TempDir dir;
    Booted game{dir};

    // A fatal failure here keeps googletest from running the test body, so the tests use the
    // manager instances without checking them.
    void SetUp() override { ASSERT_TRUE(game.Play()); }

    // Returns the first entry of the pool with this type, or null if there is none, so callers
    // assert the result before they enable it.
    const GadgetData* Gadget(GadgetType type) {
        for (const GadgetData* g : GadgetManager::instance->gadgetsPool)
            if (g->gadgetType == type) return g;
        return nullptr;
    }
    // A non-null sprite is not enough: one whose texture is the placeholder counts as not drawn.
    static bool Drawn(const engine::Sprite* s) { return s && s->texture && !s->texture->IsPlaceholder(); }
};

// The relative luminance of a colour channel in [0, 1], as contrast ratios are reckoned.
double Linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Relative luminance of a sprite's opaque pixels, averaged.
double Luminance(const engine::Sprite& sprite) {
    double sum = 0;
    // Channels are linearised before they are averaged, because the curve is not straight: a grey
    // of 128 is 0.502 of full scale but only about 0.216 in luminance.
    const long count = ForEachOpaquePixel(sprite, [&](Uint8 r, Uint8 g, Uint8 b) {
        sum += 0.2126 * Linear(r / 255.0) + 0.7152 * Linear(g / 255.0) + 0.0722 * Linear(b / 255.0);
    });
    // A sprite without opaque pixels yields 0 instead of a division by zero.
    return count ? sum / static_cast<double>(count) : 0;
}

TEST_F(ShippedLookTest, BelowZeroGivesTheCastleBarAFrozenLookItsNumberReadsOn) {
    CastleHealthBar& bar = *CanvasManager::instance->castleHealthBar;
    // These pointers are taken before the gadget is enabled, since the same images are read again
    // afterwards to see that their sprites were swapped.
    const engine::Sprite* fill = bar.fillImage->sprite;
    const engine::Sprite* background = bar.backgroundImage->sprite;
    const engine::Sprite* frame = bar.frameImage->sprite;
    const GadgetData* belowZero = Gadget(GadgetType::BelowZero);
    ASSERT_TRUE(belowZero);
    GadgetManager::instance->EnableGadget(GadgetType::BelowZero, belowZero);
    game.Frames(2);
    ASSERT_TRUE(GadgetManager::instance->IsUnderBelowZeroGadgetEffect());
    game.Shot("frozen-bar");
    for (const engine::ui::Image* image : {bar.fillImage, bar.backgroundImage, bar.frameImage})
        EXPECT_TRUE(Drawn(image->sprite)) << image->gameObject->name << " has no frozen picture";
    EXPECT_NE(bar.fillImage->sprite, fill);
    EXPECT_NE(bar.backgroundImage->sprite, background);
    EXPECT_NE(bar.frameImage->sprite, frame);
    // The white health number stays readable on the frozen fill.
    const engine::Color c = bar.healthText->color;
    // The text colour is used as it is, without the division by 255 that the sprite's bytes need.
    const double text = 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
    // The lighter colour belongs on top of this ratio, so the check expects light text on a darker
    // fill. For pure white it is 1.05 / (fill + 0.05), which exceeds 4.5 only while the fill
    // averages below about 0.183.
    EXPECT_GT((text + 0.05) / (Luminance(*bar.fillImage->sprite) + 0.05), 4.5) << "contrast of the number on the fill";
    // A hit during the frozen look flashes and then returns to the frozen fill.
    bar.PlayEffect();
    for (int i = 0; i < 30; ++i) game.Frames(1);
    // Compared with the sprite in the settings, so a flash that restored the ordinary fill would
    // fail here.
    EXPECT_EQ(bar.fillImage->sprite, GadgetManager::instance->settings->belowZeroFillSprite.get());
}

TEST_F(ShippedLookTest, AFilledGadgetSlotShowsItsFrameAndTheGadgetsIcon) {
    // The first gadget enabled in a fresh run is expected in slot 0, and at() throws if there are
    // no slots.
    GadgetSlot& slot = *GadgetManager::instance->gadgetSlots.at(0);
    const engine::Sprite* empty = slot.slotImage->sprite;
    EXPECT_TRUE(Drawn(empty));
    const GadgetData* bloodthirst = Gadget(GadgetType::Bloodthirst);
    ASSERT_TRUE(bloodthirst);
    GadgetManager::instance->EnableGadget(GadgetType::Bloodthirst, bloodthirst);
    game.Frames(1);
    EXPECT_TRUE(Drawn(slot.slotImage->sprite)) << "a filled slot draws a plain quad";
    EXPECT_NE(slot.slotImage->sprite, empty);
    EXPECT_TRUE(slot.slotIconImage->gameObject->activeInHierarchy());
    EXPECT_TRUE(Drawn(slot.slotIconImage->sprite));
}

TEST_F(ShippedLookTest, TheShieldsDomeFlashesWhenAnArrowHitsIt) {
    const GadgetData* shield = Gadget(GadgetType::AntiArrowShield);
    ASSERT_TRUE(shield);
    GadgetManager::instance->EnableGadget(GadgetType::AntiArrowShield, shield);
    game.Frames(1);
    AntiArrowGadget& anti = *GadgetManager::instance->antiArrowGadget;
    ASSERT_TRUE(anti.gameObject->activeInHierarchy());
    engine::SpriteRenderer* dome = anti.healthBarSpriteRenderer;
    ASSERT_TRUE(dome && Drawn(dome->sprite.get())) << "the shield shows no dome";
    // No frame is stepped between the hit and the next check, so the flash shader has to be set
    // within this call.
    GadgetManager::instance->DamageAntiArrowShield();
    EXPECT_EQ(dome->material.shader, engine::Shader::Flash()) << "the dome the player sees does not flash";
    // Ten frames are the limit for the flash to end and the default shader to return.
    game.Frames(10);
    EXPECT_EQ(dome->material.shader, engine::Shader::Default());
}

// The gold count grows about its own text while it pulses, never over the coin icon beside it.
TEST_F(ShippedLookTest, TheGoldPulseNeverThrowsTheNumberOntoTheIcon) {
    // Landscape and portrait are both tried, and the icon and text are looked up again after each
    // resize.
    for (const engine::Vec2 screen : {engine::Vec2{1920, 1080}, engine::Vec2{1080, 1920}}) {
        SCOPED_TRACE(ScreenName(screen));
        game.Resize(screen);
        game.Frames(2);
        auto* icon = CanvasManager::instance->goldCoinRectTransform;
        engine::GameObject* goldText = game.Find("GoldText");
        ASSERT_TRUE(icon && goldText);
        ResourcesManager::instance->IncreaseGoldAndPlayEffect(12345);
        bool grew = false;
        for (int i = 0; i < 12; ++i) {
            game.Frames(1);
            const engine::Rect text = goldText->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            // Remembers whether any frame showed the text enlarged. Without it, a pulse that never
            // ran would pass the overlap check.
            grew = grew || goldText->transform.localScale.x > 1.01f;
            // The text's left edge must stay at or beyond the icon's right edge in every frame: an
            // icon at x 100 with width 40 allows nothing below 140.
            EXPECT_GE(text.x, icon->ScreenRect().x + icon->ScreenRect().width) << "frame " << i;
        }
        EXPECT_TRUE(grew);
    }
}

} // namespace
