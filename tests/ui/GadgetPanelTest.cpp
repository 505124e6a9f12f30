/*
 * Tests the gadget choice panel on the shipped canvas in two situations: nothing to choose from,
 * and a selection moving between its two buttons. The first goes through the canvas manager and
 * the pick button, so it also covers the change of game state. The second calls the panel directly
 * and reads the buttons' scale, sprite and flag.
 */
#include "platform/ui/Button.h"
#include "progression/GadgetManager.h"
#include "ui/GadgetButton.h"
#include "ui/GadgetPanel.h"
#include "ui/HudFixture.h"

namespace {

// With nothing left to offer the buttons stay hidden and the pick still returns to play.
TEST_F(HudTest, GadgetChoiceHidesButtonsWithNothingToOffer) {
    // This manager gets no gadget pool, so there is nothing to offer. Its instance is set before
    // the panel opens and asks for a choice.
    rt.CreateObject("GadgetManager")->AddComponent<GadgetManager>();
    GadgetManager::instance = rt.FindObjectOfType<GadgetManager>();
    Cm().EnableGadgetPanel(true);
    auto* panel = Cm().gadgetPanel->GetComponent<GadgetPanel>();
    ASSERT_EQ(panel->gadgetButtons.size(), 2u);
    for (GadgetButton* b : panel->gadgetButtons) {
        EXPECT_FALSE(b->gameObject->activeSelf());
        EXPECT_EQ(b->GetGadgetData(), nullptr);
    }
    EXPECT_EQ(Gm().gameState, GameState::Gadget);
    ASSERT_TRUE(engine::ui::EventSystem::ClickButtonNamed("PickButton"));
    EXPECT_EQ(Gm().gameState, GameState::InGame);
    EXPECT_FALSE(Cm().gadgetPanel->activeSelf());
}

TEST_F(HudTest, GadgetButtonTapSelectsOnlyItself) {
    auto* panel = Cm().gadgetPanel->GetComponent<GadgetPanel>();
    GadgetButton* first = panel->gadgetButtons[0];
    GadgetButton* second = panel->gadgetButtons[1];
    panel->SetSelectedButton(second);
    EXPECT_TRUE(second->isSelected);
    EXPECT_FALSE(first->isSelected);
    EXPECT_EQ(second->transform().localScale.x, 1.025f);
    EXPECT_EQ(second->buttonImage->sprite, second->buttonSelectedSprite);
    // Selecting the other button must also undo the first choice, flag and size alike: from 1.025
    // back to 1.
    panel->SetSelectedButton(first);
    EXPECT_EQ(panel->selectedGadgetButton, first);
    EXPECT_FALSE(second->isSelected);
    EXPECT_EQ(second->transform().localScale.x, 1.0f);
}

} // namespace
