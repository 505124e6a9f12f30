/*
 * Builds the six panels of a run under the HUD canvas: pause, morale, upgrades, gadget choice,
 * game over and the revive offer. Each one starts as an inactive framed object from Panel, is
 * stored in the CanvasManager and then gets its labels and buttons, whose clicks are bound to the
 * manager or to a component of the panel. The manager's switch sprites must be set before BuildAll
 * runs, since the pause panel reads them. The upgrade and gadget panels also record a landscape
 * and a portrait position for their main parts and apply the layout once everything is recorded.
 */
#include "scenes/GameplayCanvasPanels.h"

#include <algorithm>

#include "core/LoadingManager.h"
#include "fx/ContentFitterRefresh.h"
#include "fx/FitInsideScreen.h"
#include "fx/PanelAnimation.h"
#include "fx/ScreenShapeLayout.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameContent.h"
#include "scenes/MenuContent.h"
#include "scenes/UiFactory.h"
#include "scenes/UpgradeTreesContent.h"
#include "ui/CanvasManager.h"
#include "ui/CloseRewardedPanelButton.h"
#include "ui/GadgetButton.h"
#include "ui/GadgetPanel.h"
#include "ui/GameOverPanel.h"
#include "ui/ReviveButton.h"
#include "ui/RewardedPanel.h"
#include "ui/SelectFirstButton.h"
#include "ui/SoundSwitch.h"
#include "ui/UpgradeButton.h"
#include "fx/PlaySound.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradeTree.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::Bind;

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
// Default text colour of the labels here; the upgrade screen also receives it as its normal text
// colour.
constexpr engine::Color kDark{0.16f, 0.12f, 0.1f, 1};

// The text is looked up at the moment a panel is built, so the text tables have to be loaded by
// then.
std::string L(const std::string& key) { return LoadingManager::GetLocalizedText(key); }

// Anchored to the parent's centre: pos is the offset from there, with y growing upwards.
engine::ui::Text* Label(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos, const std::string& text,
                        float fontSize, engine::Color color = kDark, engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    return uifactory::Text(uifactory::Rect(name, parent, uifactory::Center(), size, pos), text, fontSize, color, align);
}
} // namespace

void GameplayCanvasPanels::BuildAll() {
    BuildPausePanel();
    BuildMoralePanel();
    BuildUpgradePanel();
    BuildGadgetPanel();
    BuildGameOverPanel();
    BuildRewardedVideoPanel();
}

// A panel sits in a holder of its own that shrinks it to fit small or narrow screens; the panel
// keeps its own scale for the pop-in.
GameObject* GameplayCanvasPanels::Panel(const std::string& name, Vec2 size) {
    // The holder stays active and covers the canvas, while the panel inside it starts inactive.
    // Callers get the panel, and it is the panel they store in the manager, so showing or hiding
    // it leaves the holder and its FitInsideScreen alone.
    GameObject* holder = uifactory::Rect(name + "Holder", canvas, uifactory::Stretch(), {0, 0});
    GameObject* panel = uifactory::Rect(name, holder, uifactory::Center(), size, {0, 0}, false);
    holder->AddComponent<FitInsideScreen>()->content = panel->GetComponent<engine::ui::RectTransform>();
    uifactory::Image(panel, content.Sprite("ui_panel"));
    panel->AddComponent<PanelAnimation>();
    panel->AddComponent<ContentFitterRefresh>();
    return panel;
}

// textKey is a key of the text tables, not the text itself, and sprite is the name of a content
// sprite.
engine::ui::Button* GameplayCanvasPanels::TextButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                                                    const std::string& textKey, const char* sprite) {
    return uifactory::Button(name, parent, uifactory::Center(), size, position, content.Sprite(sprite), L(textKey), 46);
}

void GameplayCanvasPanels::BuildPausePanel() {
    GameObject* panel = Panel("PausePanel", {900, 860});
    cm.pausePanel = panel;
    Label("Title", panel, {800, 110}, {0, 330}, L("HUD_PAUSED"), 80);
    const Vec2 kTextButton{520, uifactory::kFingerSize};
    engine::ui::Button* resume = TextButton("ResumeButton", panel, {0, 195}, kTextButton, "HUD_RESUME", "ui_button_blue");
    // The bound value is the argument of the call: false closes the panel, while the HUD's pause
    // button binds the same method with true.
    resume->onClick.AddListener(Bind(&cm, &CanvasManager::EnablePausePanel, false));
    TextButton("RestartButton", panel, {0, 45}, kTextButton, "HUD_RESTART")
        ->onClick.AddListener(Bind(&cm, &CanvasManager::RestartGame));
    TextButton("MainMenuButton", panel, {0, -105}, kTextButton, "HUD_MAIN_MENU")
        ->onClick.AddListener(Bind(&cm, &CanvasManager::GoToMainMenu));
    panel->AddComponent<SelectFirstButton>()->primaryButton = resume;

    // Round switches along the bottom: music, sound, games-service sign-in, leaderboard.
    struct Switch {
        const char* name;
        const engine::Sprite* sprite;
    };
    // The order matters: the switch statement in the loop below picks each button's action by its
    // index in this array, so an entry that moves must take its case along.
    const Switch switches[] = {{"MusicButton", cm.musicButtonSprite},
                               {"SoundButton", cm.soundEffectButtonSprite},
                               {"GooglePlayButton", cm.googlePlayButtonSprite},
                               {"LeaderboardButton", content.Sprite("ui_leaderboard_icon")}};
    for (int i = 0; i < 4; ++i) {
        // The x positions are -255, -85, 85 and 255: four buttons 170 apart, centred on the panel.
        engine::ui::Button* b = uifactory::Button(switches[i].name, panel, uifactory::Center(),
                                                  {uifactory::kFingerSize, uifactory::kFingerSize},
                                                  {-255.0f + 170.0f * static_cast<float>(i), -280}, switches[i].sprite, "");
        auto* image = b->gameObject->GetComponent<engine::ui::Image>();
        switch (i) {
        case 0:
            // The click handler receives this button's own Image, so the manager knows which
            // picture the click concerns. SoundSwitch gets the channel with both of its sprites,
            // the one for on first.
            b->onClick.AddListener(Bind(&cm, &CanvasManager::SetMusicState, image));
            SoundSwitch::AddTo(*b, SoundSwitch::Channel::Music, cm.musicButtonSprite, cm.musicButtonDisabledSprite);
            break;
        case 1:
            b->onClick.AddListener(Bind(&cm, &CanvasManager::SetSoundEffectsState, image));
            SoundSwitch::AddTo(*b, SoundSwitch::Channel::SoundEffects, cm.soundEffectButtonSprite,
                           cm.soundEffectButtonDisabledSprite);
            break;
        case 2:
            b->onClick.AddListener(Bind(&cm, &CanvasManager::LogInGPGS));
            // The manager keeps this button, unlike the other three, and it also holds a second
            // sprite for the connected state.
            cm.googlePlayButton = b;
            break;
        default: b->onClick.AddListener(Bind(&cm, &CanvasManager::OpenLeaderboard)); break;
        }
    }
}

void GameplayCanvasPanels::BuildMoralePanel() {
    GameObject* panel = Panel("MoralePanel", {1000, 780});
    cm.moralePanel = panel;
    Label("Title", panel, {900, 110}, {0, 250}, L("HUD_MORALE"), 80);
    // From the best mood to the worst, left to right, at x = -270, -90, 90 and 270. The faces are
    // pictures only and take no taps.
    const char* faces[] = {"ui_morale_happy", "ui_morale_neutral", "ui_morale_bad", "ui_morale_reallybad"};
    for (int i = 0; i < 4; ++i)
        uifactory::Image(uifactory::Rect(std::string("Face") + std::to_string(i), panel, uifactory::Center(), {110, 110},
                                         {-270.0f + 180.0f * static_cast<float>(i), 120}),
                         content.Sprite(faces[i]), kWhite, false);
    Label("Explanation", panel, {880, 240}, {0, -60}, L("HUD_MORALE_EXPLANATION"), 38, kDark, engine::TextAlign::MiddleCenter);
    engine::ui::Button* close =
        TextButton("CloseButton", panel, {0, -255}, {420, uifactory::kFingerSize}, "HUD_CLOSE", "ui_button_blue");
    close->onClick.AddListener(Bind(&cm, &CanvasManager::EnableMoralePanel, false));
    panel->AddComponent<SelectFirstButton>()->primaryButton = close;
}

// Records the panel itself as the first entry of its layout: centred in both shapes, with its own
// size and its own frame sprite for each. Nothing moves until Apply is called, so callers add
// their remaining entries first and call it last.
ScreenShapeLayout* GameplayCanvasPanels::ShapeLayout(GameObject* panel, Vec2 landscape, Vec2 portrait) {
    auto* layout = panel->AddComponent<ScreenShapeLayout>();
    layout->AddCentred(panel->GetComponent<engine::ui::RectTransform>(), landscape, {0, 0}, portrait, {0, 0});
    layout->looks.push_back({panel->GetComponent<engine::ui::Image>(), content.Sprite("ui_panel"), content.Sprite("ui_panel_tall")});
    return layout;
}

// Landscape: the trees at the left, the chosen upgrade at the right. Portrait: the trees above
// the chosen upgrade. Each tree is a column, its first upgrade at the top: side by side, the
// trees leave their buttons room to be big enough for a finger on a phone. Every step of a
// tree leaves room under its button for the price.
void GameplayCanvasPanels::BuildUpgradePanel() {
    using namespace uifactory;
    // The parts have to fit both shapes. In landscape the trees span x from -765 to 155 and the
    // info block starts at 220, inside a half width of 880. In portrait the trees span y from 40
    // to 760 and the info block from -820 to -40, inside a half height of 930. Check both sums
    // before changing a size or a position.
    const Vec2 kLandscape{1760, 960}, kPortrait{1060, 1860};
    const Vec2 kTrees{920, 720};  // inside the panel's frame on both shapes
    constexpr float kButton = kFingerSize;
    GameObject* panel = Panel("UpgradePanel", kLandscape);
    cm.upgradePanel = panel;
    ScreenShapeLayout* layout = ShapeLayout(panel, kLandscape, kPortrait);
    // Records one part with the same size in both shapes, so only its position differs.
    auto lay = [layout](GameObject* o, Vec2 size, Vec2 landscape, Vec2 portrait) {
        layout->AddCentred(o->GetComponent<engine::ui::RectTransform>(), size, landscape, size, portrait);
    };
    lay(Label("Title", panel, {900, 70}, {-340, 370}, L("HUD_UPGRADES"), 60)->gameObject, {900, 70}, {-340, 370}, {0, 820});

    const UpgradeTreesContent& data = content.upgradeTrees;
    // The trees sit inside the screen so that the screen subscribes before the first tree starts.
    GameObject* treesRoot = Rect("UpgradeTrees", panel, Center(), kTrees, {-305, -50});
    lay(treesRoot, kTrees, {-305, -50}, {0, 400});
    auto* screen = panel->AddComponent<UpgradePanel>();
    // The lower bound of 1 keeps the division valid when the content has no trees.
    const float columnWidth = kTrees.x / static_cast<float>(std::max<size_t>(data.trees.size(), 1));
    for (size_t t = 0; t < data.trees.size(); ++t) {
        const UpgradeTreesContent::Tree& spec = data.trees[t];
        // Centre of column t, measured from the middle of the trees' area. With four trees a
        // column is 230 wide and the centres are -345, -115, 115 and 345.
        const float x = columnWidth * (static_cast<float>(t) + 0.5f) - kTrees.x / 2;
        GameObject* column = Rect("Tree_" + spec.name, treesRoot, Center(), {columnWidth, kTrees.y}, {x, 0});
        auto* tree = column->AddComponent<UpgradeTree>();
        tree->upgradesData = spec.upgrades;
        tree->isFirstUpgradeTree = t == 0;
        // A pointer into the content, not a copy, so the content must outlive the panel.
        tree->settings = &data;
        // Each step: its button, its price under it, then the line down to the next step.
        constexpr float priceHeight = 28;
        const size_t n = spec.upgrades.size();
        // The height is shared evenly among the steps, so longer trees have tighter ones: four
        // upgrades give 180 each. A step has to hold the button and its price, or the connecting
        // line has no length left.
        const float step = kTrees.y / static_cast<float>(std::max<size_t>(n, 1));
        // Upper edge of step i, measured from the column's centre. With four upgrades the edges
        // are 360, 180, 0 and -180.
        auto top = [&](size_t i) { return kTrees.y / 2 - step * static_cast<float>(i); };
        // One line fewer than there are upgrades, where line i joins step i to step i + 1. Writing
        // the test as i + 1 < n matters because n is unsigned: n - 1 would wrap round for an empty
        // tree.
        for (size_t i = 0; i + 1 < n; ++i) {
            // The line ends exactly at the top edge of the next button, which sits 8 below its
            // step's upper edge. Its length comes to step - kButton - priceHeight, so with a step
            // of 180 it is 152 - kButton. The 8s here and in the button's position below must
            // change together.
            const float from = top(i) - kButton - priceHeight - 8, to = top(i + 1) - 8;
            tree->upgradeLines.push_back(Image(Rect("Line" + std::to_string(i), column, Center(), {12, from - to},
                                                    {0, (from + to) / 2}),
                                               data.lockedLineSprite, kWhite, false));
        }
        for (size_t i = 0; i < n; ++i) {
            GameObject* b = Rect("UpgradeButton" + std::to_string(i), column, Center(), {kButton, kButton},
                                 {0, top(i) - 8 - kButton / 2});
            engine::ui::Image* face = Image(b, content.Sprite("ui_slot"));
            auto* control = b->AddComponent<engine::ui::Button>();
            auto* click = b->AddComponent<PlaySound>();
            click->audioType = AudioType::UpgradeButtonClick;
            // The sound is a listener of its own, added before the one that updates the info
            // block.
            control->onClick.AddListener(Bind(click, &PlaySound::PlayAudio));
            auto* button = b->AddComponent<UpgradeButton>();
            button->upgradeTree = tree;
            button->isFirstButton = i == 0;
            // Within each of the three states the selected and the unselected look share one
            // sprite. The face is created with the locked one.
            button->lockedSprite = button->lockedSelectedSprite = content.Sprite("ui_slot");
            button->availableSprite = button->availableSelectedSprite = content.Sprite("ui_button_blue");
            button->acquiredSprite = button->acquiredSelectedSprite = content.Sprite("ui_button");
            face->alsoShows = {button->availableSprite, button->acquiredSprite};  // made with the screen's
            // The icon starts without a sprite and takes no taps, which leaves them to the button
            // under it.
            button->buttonImage = Image(Rect("Icon", b, Stretch(), {-18, -18}), nullptr, kWhite, false);
            // Short enough that a selected button's grown price still clears the next step.
            button->priceContainer = Rect("Price", b, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}}, {140, priceHeight}, {0, -2});
            button->priceText = Label("PriceText", button->priceContainer, {140, priceHeight}, {0, 0}, "0", 24, kDark);
            control->onClick.AddListener(Bind(button, &UpgradeButton::UpdatePanelInfo));
            // Buttons are added in upgrade order, so a button's index matches its upgrade's index
            // in the spec and the line that leaves it.
            tree->upgradeButtons.push_back(button);
            // The screen's first button and first tree come from tree 0. If the content has no
            // trees, neither is set here.
            if (t == 0 && i == 0) screen->firstUpgradeButton = button;
        }
        screen->upgradeTrees.push_back(tree);
        if (t == 0) screen->firstUpgradeTree = tree;
    }

    GameObject* info = Rect("Info", panel, Center(), {560, 780}, {500, -20});
    lay(info, {560, 780}, {500, -20}, {0, -430});
    // These labels are created empty or with a placeholder number, and the screen keeps pointers
    // to them for the chosen upgrade's details.
    screen->upgradeNameText = Label("UpgradeNameText", info, {540, 80}, {0, 330}, "", 50);
    screen->upgradeDescriptionText = Label("UpgradeDescriptionText", info, {540, 130}, {0, 220}, "", 34);
    screen->upgradeValueDescriptionText = Label("UpgradeValueDescriptionText", info, {540, 56}, {0, 120}, "", 36);
    screen->upgradeValueText = Label("UpgradeValueText", info, {540, 70}, {0, 55}, "", 56, {0.1f, 0.45f, 0.15f, 1});
    Label("YourCoinsText", info, {360, 56}, {-80, -25}, L("HUD_YOUR_COINS"), 36);
    screen->upgradeYourCoinsValueText = Label("UpgradeYourCoinsValueText", info, {160, 56}, {190, -25}, "0", 40);
    screen->upgradePriceText = Label("UpgradePriceText", info, {360, 56}, {-80, -90}, L("HUD_PRICE"), 36);
    screen->upgradePriceValueText = Label("UpgradePriceValueText", info, {160, 56}, {190, -90}, "0", 40);
    // Has to match the colour the price labels were built with. The value label above is the one
    // exception, with its own green.
    screen->defaultTextColor = kDark;
    // Buy and Close side by side: one above the other, at a finger's size, would run onto the frame.
    const Vec2 kAction{260, kFingerSize};
    screen->buyUpgradeButton = TextButton("BuyUpgradeButton", info, {-140, -230}, kAction, "HUD_BUY", "ui_button_blue");
    screen->buyUpgradeButton->onClick.AddListener(Bind(screen, &UpgradePanel::BuyUpgrade));
    // The same sprite the button was created with; the pair lets the screen switch between the
    // enabled and the disabled look.
    screen->buyUpgradeButtonDefaultSprite = content.Sprite("ui_button_blue");
    screen->buyUpgradeButtonDisabledSprite = content.Sprite("ui_button_disabled");
    // This is null when the scene has no EventSystem. The upgrade and gadget panels receive the
    // module directly and have no SelectFirstButton, unlike the other four.
    screen->standaloneInputModule = inputModule;
    TextButton("CloseButton", info, {140, -230}, kAction, "HUD_CLOSE")
        ->onClick.AddListener(Bind(&cm, &CanvasManager::EnableUpgradePanel, false));
    // Everything above was created at its landscape position; this moves the parts to suit the
    // current screen.
    layout->Apply();
}

// Two cards side by side on landscape screens, one above the other on portrait ones. The cards
// are light in both looks (the selected one has a blue frame), so their text is dark.
void GameplayCanvasPanels::BuildGadgetPanel() {
    using namespace uifactory;
    const Vec2 kLandscape{1400, 960}, kPortrait{760, 1560}, kCard{520, 520};
    GameObject* panel = Panel("GadgetPanel", kLandscape);
    cm.gadgetPanel = panel;
    ScreenShapeLayout* layout = ShapeLayout(panel, kLandscape, kPortrait);
    auto lay = [layout](GameObject* o, Vec2 size, Vec2 landscape, Vec2 portrait) {
        layout->AddCentred(o->GetComponent<engine::ui::RectTransform>(), size, landscape, size, portrait);
    };
    auto* choice = panel->AddComponent<GadgetPanel>();
    choice->standaloneInputModule = inputModule;
    // The label is created 1200 wide, but the layout records 640 for both shapes, because the
    // portrait panel is only 760 wide.
    lay(Label("Title", panel, {1200, 80}, {0, 350}, L("HUD_CHOOSE_GADGET"), 60)->gameObject, {640, 80}, {0, 350}, {0, 650});
    for (int i = 0; i < 2; ++i) {
        // In landscape the cards stand 80 apart, from -560 to -40 and from 40 to 560. In portrait
        // the first spans y from 80 to 600 and the second from -480 to 40, which leaves 40 between
        // them and keeps them below the title.
        const Vec2 landscape{i == 0 ? -300.0f : 300.0f, 30}, portrait{0, i == 0 ? 340.0f : -220.0f};
        GameObject* b = Rect("GadgetButton" + std::to_string(i), panel, Center(), kCard, landscape);
        lay(b, kCard, landscape, portrait);
        auto* control = b->AddComponent<engine::ui::Button>();
        auto* button = b->AddComponent<GadgetButton>();
        button->buttonImage = Image(b, content.Sprite("ui_card"));
        // The Button is added before the card has an Image, so its graphic is assigned by hand.
        control->targetGraphic = button->buttonImage;
        button->buttonDefaultSprite = content.Sprite("ui_card");
        button->buttonSelectedSprite = content.Sprite("ui_card_selected");
        button->iconImage = Image(Rect("Icon", b, Center(), {200, 200}, {0, 115}), nullptr, kWhite, false);
        button->titleText = Label("TitleText", b, {480, 70}, {0, -40}, "", 44, kDark);
        button->descriptionText = Label("DescriptionText", b, {460, 160}, {0, -165}, "", 30, kDark);
        button->isFirstButton = i == 0;
        button->gadgetPanel = choice;
        // Each card passes itself to the shared GadgetPanel, so a tap only selects. The choice is
        // made by the pick button below, which carries no card and relies on the panel's
        // selection.
        control->onClick.AddListener(Bind(choice, &GadgetPanel::SetSelectedButton, button));
        choice->gadgetButtons.push_back(button);
    }
    const Vec2 kPick{420, kFingerSize};
    GameObject* pick = TextButton("PickButton", panel, {0, -320}, kPick, "HUD_PICK", "ui_button_blue")->gameObject;
    pick->GetComponent<engine::ui::Button>()->onClick.AddListener(Bind(choice, &GadgetPanel::PickGadget));
    lay(pick, kPick, {0, -320}, {0, -600});
    layout->Apply();
}

void GameplayCanvasPanels::BuildGameOverPanel() {
    GameObject* panel = Panel("GameOverPanel", {1000, 840});  // the frame grows with it: room inside
    cm.gameOverPanel = panel;
    Label("Title", panel, {900, 120}, {0, 270}, L("HUD_GAME_OVER"), 90);
    // The score labels start empty and are handed to this component, while the title is fixed
    // text.
    auto* filler = panel->AddComponent<GameOverPanel>();
    filler->scoreTitleText = Label("ScoreTitleText", panel, {800, 70}, {0, 165}, "", 48);
    filler->scoreText = Label("ScoreText", panel, {800, 90}, {0, 85}, "", 72);
    filler->highScoreText = Label("HighScoreText", panel, {800, 70}, {0, 5}, "", 44);
    const Vec2 kTextButton{520, uifactory::kFingerSize};
    engine::ui::Button* restart = TextButton("RestartButton", panel, {0, -130}, kTextButton, "HUD_RESTART", "ui_button_blue");
    restart->onClick.AddListener(Bind(&cm, &CanvasManager::RestartGame));
    TextButton("MainMenuButton", panel, {0, -280}, kTextButton, "HUD_MAIN_MENU")
        ->onClick.AddListener(Bind(&cm, &CanvasManager::GoToMainMenu));
    panel->AddComponent<SelectFirstButton>()->primaryButton = restart;
}

// There is no advertising service: the offer's accept control revives at once.
void GameplayCanvasPanels::BuildRewardedVideoPanel() {
    GameObject* panel = Panel("RewardedVideoPanel", {1000, 720});
    cm.rewardedVideoPanel = panel;
    Label("Title", panel, {900, 100}, {0, 225}, L("HUD_REVIVE_TITLE"), 66);
    auto* offer = panel->AddComponent<RewardedPanel>();
    offer->descriptionText = Label("DescriptionText", panel, {880, 160}, {0, 90}, "", 38);
    // Points at the same revive settings the countdown uses, so both follow one set of values. The
    // content has to outlive the panel.
    offer->settings = &content.menus.revive;
    const Vec2 kTextButton{520, uifactory::kFingerSize};
    engine::ui::Button* revive = TextButton("ReviveButton", panel, {0, -85}, kTextButton, "HUD_REVIVE", "ui_button_blue");
    offer->reviveButton = revive;
    // Both answers go through a component on the button's own object instead of straight to the
    // manager, as the other panels' closing buttons do.
    auto* accept = revive->gameObject->AddComponent<ReviveButton>();
    revive->onClick.AddListener(Bind(accept, &ReviveButton::Revive));
    engine::ui::Button* decline = TextButton("DeclineButton", panel, {0, -230}, kTextButton, "HUD_NO_THANKS");
    auto* close = decline->gameObject->AddComponent<CloseRewardedPanelButton>();
    decline->onClick.AddListener(Bind(close, &CloseRewardedPanelButton::CloseRewardedPanel));
    // Accepting is the button that is selected first, not declining.
    panel->AddComponent<SelectFirstButton>()->primaryButton = revive;
}
