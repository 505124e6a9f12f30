/*
 * Extends the plain battle fixture for tests that need the full character look and the economy
 * around it. BuildWorld lays down the base battlefield, swaps in the richer templates and creates
 * the managers, whose pointers stay null until it has run; Bar and Coins then read the result.
 * Screen size and time scale are static engine state, so SetUp puts both at known values before a
 * test starts.
 */
#pragma once
#include "BattleFixture.h"
#include "SoundLog.h"

#include "battle/HealthBar.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "progression/GoldCoinPopup.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "scenes/GameContent.h"
#include "scenes/GameplayScene.h"
#include "scenes/ProgressionTemplates.h"

// The small battlefield with the game's own character template (bar, icons, hit effect and
// death fade), gold with flying coins, score, morale, a camera and a log of the sounds played.
class CharacterWorld : public BattleFixture {
protected:
    GameContent content;
    SoundLog sounds;
    ScoreManager* score = nullptr;
    MoraleManager* morale = nullptr;
    ResourcesManager* gold = nullptr;

    void BuildWorld(int startingNumber = 3, float interval = 0.25f) {
        engine::BuildScope scope;
        Build(startingNumber, interval);
        // Build has to run first: it makes the pooler and the character row whose template is
        // replaced here.
        pooler->charactersToPool[0].characterToPool.prefab = CharacterTemplate(content);
        // Three coins and no growth: a fourth one wanted while three are out gets nothing.
        pooler->itemsToPool.push_back({GoldCoinTemplate(content), {3, false}});
        engine::GameObject* cam = engine::CreateObject("Main Camera");
        cam->transform.localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>();
        score = engine::CreateObject("ScoreManager")->AddComponent<ScoreManager>();
        morale = engine::CreateObject("MoraleManager")->AddComponent<MoraleManager>();
        gold = engine::CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
    }
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Camera::SetScreenSize({1920, 1080});
        engine::Time::SetTimeScale(1);
    }
    // A test may leave time stopped, and the static scale would carry over into the next one.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    static HealthBar* Bar(CharacterBrain* c) { return c->healthBar; }
    // Coins in flight, with the gold each carries.
    std::vector<GoldCoinPopup*> Coins() const {
        // The pool holds copies from other rows too, hence the component test. The result is in
        // pool order, which need not be the order of launch.
        std::vector<GoldCoinPopup*> coins;
        for (engine::GameObject* o : pooler->pooledObjects)
            if (auto* coin = o->GetComponent<GoldCoinPopup>(); coin && o->activeInHierarchy()) coins.push_back(coin);
        return coins;
    }
};
