#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"

struct UpgradeData;
class UpgradeButton;

namespace engine {
struct Sprite;
namespace ui {
class Image;
}
}

// The looks of the lines between a tree's buttons: at first, and once the next button is
// available.
struct UpgradeTreeSettings {
    SpriteRef lockedLineSprite{"ui_slot"};
    SpriteRef availableLineSprite{"ui_button_blue"};
};

// A chain of upgrade buttons bought in order, joined by line images. The first tree tells the
// upgrade screen when its buttons are ready.
class UpgradeTree : public engine::Component {
public:
    // Handlers without arguments; the id a subscription returns removes it again.
    class Notification {
    public:
        int Subscribe(std::function<void()> handler) {
            handlers.emplace_back(++lastId, std::move(handler));
            return lastId;
        }
        void Unsubscribe(int id) { std::erase_if(handlers, [id](const auto& h) { return h.first == id; }); }
        bool HasHandlers() const { return !handlers.empty(); }
        void Raise() const {
            const auto snapshot = handlers;
            for (const auto& h : snapshot) h.second();
        }

    private:
        std::vector<std::pair<int, std::function<void()>>> handlers;
        int lastId = 0;
    };

    std::vector<const UpgradeData*> upgradesData;
    std::vector<UpgradeButton*> upgradeButtons;
    std::vector<engine::ui::Image*> upgradeLines;
    const UpgradeTreeSettings* settings = settings::Defaults<UpgradeTreeSettings>();
    bool isFirstUpgradeTree = false;
    Notification UpgradeTreeAlreadyInitialized;
    bool hasInitiated = false;

    void Start() override;
    void SendSignal();
    void EnableNextButton(UpgradeButton* upgradeButton);
    UpgradeButton* GetPreviousUpgradeButton(UpgradeButton* upgradeButton) const;
    bool HasInitiated() const { return hasInitiated; }
    void SetUpgradeButtonsSelectionState(UpgradeButton* selectedButton);
    void DeselectButton(UpgradeButton* selectedButton);

private:
    void InitButtons();
    void InitLines();
    void CheckLists() const;
};
