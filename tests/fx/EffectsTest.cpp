/*
 * Checks the effects around the battle: flashes and fades, shaking, parallax layers, sounds and
 * clouds. The fixture puts a recording audio backend and a GameManager in the InGame state in
 * place, and Frames then advances time in exact steps of 1/64 s, so each test can name the very
 * frame on which something ends. Objects are mostly created inactive, given their settings and
 * then activated, because components read their surroundings when they wake. Tests pause either
 * through the manager's state or through the global time scale, and different effects obey
 * different ones.
 */
#include <gtest/gtest.h>

#include "battle/CameraBrain.h"
#include "core/GameManager.h"
#include "fx/AudioManager.h"
#include "platform/ui/Button.h"
#include "scenes/UiFactory.h"
#include "fx/CloudSpawner.h"
#include "battle/GameObjectID.h"
#include "battle/ObjectPooler.h"
#include "fx/Cloud.h"
#include "platform/render/Camera.h"
#include "fx/HitEffect.h"
#include "fx/ParallaxEffect.h"
#include "fx/ShakeTransform.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include <SDL.h>
#include <cmath>

#include "platform/runtime/Random.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace {

constexpr double kDt = 1.0 / 64;  // exact in binary, so timer ends fall on known frames

class EffectsTest : public ::testing::Test {
protected:
    // Not owned: the pointer is taken before the backend moves into AudioSystem and holds until
    // the destructor replaces it.
    engine::NullAudioBackend* audio = nullptr;
    engine::Runtime rt;
    GameManager* gm = nullptr;
    HitEffectSettings flash{static_cast<float>(4 * kDt)};  // a flash of four frames
    // Half a second, which is 32 frames of kDt, and a reach of half a unit.
    ShakeSettings shakeSettings{0.5f, 0.5f};

    EffectsTest() {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::AudioSystem::SetBackend(std::move(backend));
        // Cloud heights and shake offsets are random; the fixed seed makes each run repeat them.
        engine::Random::InitState(7);
        gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->gameState = GameState::InGame;
        rt.Tick(kDt);
    }
    ~EffectsTest() override {
        // The time scale is global, and a test that stops early may have left it at 0.
        engine::Time::SetTimeScale(1);
        engine::AudioSystem::SetBackend(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(kDt);
    }
    AudioManager* MakeAudio(const std::string& name) {
        // Inactive until both sources are set. If a manager already exists, the one returned here
        // has removed itself by the time the call ends.
        engine::GameObject* o = rt.CreateObject(name, nullptr, false);
        auto* m = o->AddComponent<AudioManager>();
        m->musicAudioSource = rt.CreateObject("Music", o)->AddComponent<engine::AudioSource>();
        m->soundEffectAudioSource = rt.CreateObject("Effects", o)->AddComponent<engine::AudioSource>();
        // Neither 1 nor 0.5, so a volume restored by the mute switch can be told from the one it
        // started with.
        m->musicAudioSource->SetVolume(0.8f);
        o->SetActive(true);
        return m;
    }
};

// One run: which effect starts, how many frames pass, and the shader and alpha expected after the
// last of them.
struct FlashCase {
    const char* name;
    bool death;
    int frames;
    bool flashing;
    float alpha;
};

TEST_F(EffectsTest, FlashAndFadeFollowTheTimerOnAFixedFrame) {
    // A 4-frame flash: the frame that runs the timer out still flashes; the shader returns one
    // later. The fade lasts 16 frames losing 1/16 alpha each, then the sprite is opaque again.
    const FlashCase cases[] = {
        {"flash, 3 frames", false, 3, true, 1},     {"flash, 4 frames", false, 4, true, 1},
        {"flash, 5 frames", false, 5, false, 1},    {"fade, 8 frames", true, 8, true, 0.5f},
        {"fade, 16 frames", true, 16, true, 0.0f},  {"fade, 17 frames", true, 17, false, 1},
    };
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = rt.CreateObject("Sprite", nullptr, false);
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        auto* hit = o->AddComponent<HitEffect>();
        hit->settings = &flash;
        o->SetActive(true);
        c.death ? hit->PlayDeathEffect() : hit->PlayHitEffect();
        EXPECT_EQ(sprite->material.shader, engine::Shader::Flash());
        Frames(c.frames);
        EXPECT_EQ(sprite->material.shader == engine::Shader::Flash(), c.flashing);
        // The fade loses 1/16 a frame: after 8 frames 0.5 is left, after 16 nothing, and the 17th
        // puts the alpha back to 1.
        EXPECT_NEAR(sprite->color.a, c.alpha, 1e-4f);
        EXPECT_FLOAT_EQ(sprite->color.r, 1);
        engine::Destroy(o);
        // Lets the destroyed sprite be released before the next case starts.
        Frames(1);
    }
}

TEST_F(EffectsTest, FlashFreezesOutsidePlayAndAPooledSpriteComesBackClean) {
    engine::GameObject* o = rt.CreateObject("Sprite", nullptr, false);
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    auto* hit = o->AddComponent<HitEffect>();
    hit->settings = &flash;
    o->SetActive(true);
    hit->PlayDeathEffect();
    Frames(2);
    gm->gameState = GameState::Pause;
    // Twenty frames are more than the whole fade needs, so an alpha still at 1 - 2/16 = 0.875
    // shows that the timer stood still.
    Frames(20);
    EXPECT_TRUE(hit->canPlayDeathEffect);
    EXPECT_NEAR(sprite->color.a, 0.875f, 1e-4f);
    gm->gameState = GameState::TapTutorialPart2;  // the tap tutorial runs effects too
    Frames(1);
    // Three fading frames so far: 1 - 3/16 = 0.8125.
    EXPECT_NEAR(sprite->color.a, 0.8125f, 1e-4f);
    hit->PlayHitEffect();  // cuts the fade short; the alpha goes on falling at the same speed
    Frames(4);
    // Four more frames of 1/16 each take 0.8125 to 0.5625, and the frame after them restores the
    // sprite.
    EXPECT_NEAR(sprite->color.a, 0.5625f, 1e-4f);
    Frames(1);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    EXPECT_FALSE(hit->canPlayEffect);

    hit->PlayDeathEffect();
    Frames(1);
    // Off and on again is what happens to a pooled object between two uses. Waking has to reset
    // the shader, the alpha and the flags of a fade that was cut off halfway.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(hit->canPlayEffect);
    EXPECT_EQ(sprite->material.shader, engine::Shader::Default());
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

TEST_F(EffectsTest, ShakeStopsOutsidePlayAndReturnsToItsRestPosition) {
    engine::GameObject* cam = rt.CreateObject("Camera", nullptr, false);
    // Set before the object is activated, since this is the place the shake must take as its rest
    // position.
    cam->transform.localPosition = {1, 2, -10};
    auto* shake = cam->AddComponent<ShakeTransform>();
    shake->settings = &shakeSettings;
    cam->SetActive(true);
    cam->transform.localPosition = {5, 5, -10};  // moved since creation: the shake rests at creation's place
    shake->Shake();
    Frames(3);
    const engine::Vec3 displaced = cam->transform.localPosition;
    // Measured from (1, 2), not from (5, 5): each offset starts at the rest position and stays
    // within half a unit. The depth is not shaken.
    EXPECT_LE(std::hypot(displaced.x - 1, displaced.y - 2), 0.5f + 1e-5f);
    EXPECT_FLOAT_EQ(displaced.z, -10);
    for (GameState s : {GameState::Pause, GameState::GameOver, GameState::MoraleTutorial, GameState::Upgrade}) {
        gm->gameState = s;
        // Fifty frames in each state are more than the 32 the shake lasts, so it would have ended
        // had its timer run.
        Frames(50);
        EXPECT_FLOAT_EQ(cam->transform.localPosition.x, displaced.x) << ToString(s);
        EXPECT_TRUE(shake->canShake);
    }
    gm->gameState = GameState::InGame;
    // Three frames ran before the pauses, so these 30 make 33: the full 32 and one more.
    Frames(30);  // 32 frames in all, then the frame that puts it back
    EXPECT_FALSE(shake->canShake);
    EXPECT_FLOAT_EQ(cam->transform.localPosition.x, 1);
    EXPECT_FLOAT_EQ(cam->transform.localPosition.y, 2);
}

TEST_F(EffectsTest, ParallaxAndCloudsStandStillAtTimeScaleZero) {
    engine::GameObject* camObject = rt.CreateObject("Camera", nullptr, false);
    camObject->AddComponent<CameraBrain>();
    camObject->SetActive(true);

    engine::GameObject* layer = rt.CreateObject("Layer", nullptr, false);
    auto* r = layer->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::make_shared<engine::Sprite>();
    r->sprite->texture =
        std::make_shared<engine::Texture>(SDL_CreateRGBSurfaceWithFormat(0, 200, 10, 32, SDL_PIXELFORMAT_RGBA32), "strip");
    r->sprite->pixelsPerUnit = 100;  // 2 units wide
    auto* parallax = layer->AddComponent<ParallaxEffect>();
    ParallaxLayerSettings strip;
    // Three units a second to the left, or 3/64 of a unit a frame.
    strip.parallaxSpeed = -3;
    parallax->settings = &strip;
    layer->SetActive(true);
    // This frame already moves the layer one step, which is why it stands at -3/64 below, not at
    // 0.
    Frames(1);
    EXPECT_FLOAT_EQ(parallax->textureWidth, 2);

    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(layer->transform.Position().x, -3.0f / 64);
    engine::Time::SetTimeScale(1);
    // 42 steps of 3/64 make 1.96875 units, just inside the width of 2; the 43rd makes 2.015625 and
    // sends the layer back to 0.
    Frames(41);  // 42 steps: not yet beyond one width
    EXPECT_NEAR(layer->transform.Position().x, -42 * 3.0f / 64, 1e-4f);
    Frames(1);  // 43 steps lie beyond: back to the start
    EXPECT_FLOAT_EQ(layer->transform.Position().x, 0);
}

TEST_F(EffectsTest, MuteSwitchesTurnVolumesDownAndTheFirstRecordPlays) {
    AudioManager* m = MakeAudio("AudioManager");
    auto coin = engine::AudioClip::Silent("CoinA", 0.1);
    AudioSettings sounds;
    // Two records share one type with different volumes, so the voice shows which of them was
    // taken.
    sounds.soundEffects = {{coin, AudioType::Coin, 0.4f, "CoinA"}, {engine::AudioClip::Silent("CoinB", 0.1), AudioType::Coin, 1, "CoinB"}};
    m->settings = &sounds;
    m->PlayAudio(AudioType::Coin);
    m->PlayAudio(AudioType::Hit);  // no record: silent
    // Two sounds were asked for, but only the coin has a record. The checks below read the first
    // voice, so there must be exactly one.
    ASSERT_EQ(audio->Voices().size(), 1u);
    EXPECT_EQ(audio->Voices().begin()->second.clip, "CoinA");
    EXPECT_FLOAT_EQ(audio->Voices().begin()->second.volumeScale, 0.4f);

    // SetAudio is a switch: the first call mutes the effects and the second brings them back to 1.
    m->SetAudio();
    EXPECT_TRUE(m->IsSoundEffectMuted());
    m->PlayAudio(AudioType::Coin);  // still started, at volume 0
    EXPECT_EQ(audio->Voices().size(), 2u);
    EXPECT_FLOAT_EQ(audio->SourceGain(m->soundEffectAudioSource->SourceId()), 0);
    m->SetAudio();
    EXPECT_FLOAT_EQ(m->soundEffectAudioSource->volume(), 1);

    m->SetMusic();
    EXPECT_FLOAT_EQ(m->musicAudioSource->volume(), 0);
    m->SetMusic();  // back at 0.5, not the 0.8 it had
    EXPECT_FLOAT_EQ(m->musicAudioSource->volume(), 0.5f);
    EXPECT_FALSE(m->IsMusicMuted());
}

TEST_F(EffectsTest, AButtonClickPlaysItsBoundSound) {
    AudioManager* m = MakeAudio("AudioManager");
    AudioSettings sounds;
    sounds.soundEffects = {{engine::AudioClip::Silent("Click", 0.1), AudioType::ButtonClick, 1, "Click"}};
    m->settings = &sounds;
    engine::GameObject* canvas = uifactory::Canvas("Canvas", 0);
    engine::ui::Button* button = uifactory::Button("OkButton", canvas, uifactory::Center(), {100, 100}, {0, 0}, nullptr, "");
    // One frame passes before the press, so the new button and canvas have started.
    Frames(1);
    ASSERT_TRUE(button->Press());
    ASSERT_EQ(audio->Voices().size(), 1u);
    EXPECT_EQ(audio->Voices().begin()->second.clip, "Click");
}

TEST_F(EffectsTest, ASecondAudioManagerDestroysItselfAndTheFirstKeepsItsMuteStates) {
    AudioManager* first = MakeAudio("AudioManager");
    // The mute marks the first manager; a survivor with its music on would be the wrong one.
    first->SetMusic();
    // A Ref turns false as soon as its object is destroyed, which a plain pointer could not show.
    engine::Ref<AudioManager> second = MakeAudio("AudioManager2");
    EXPECT_FALSE(second);  // no longer live at once; released at the end of the frame
    Frames(1);
    EXPECT_TRUE(AudioManager::instance == first);
    EXPECT_TRUE(AudioManager::instance->IsMusicMuted());
    EXPECT_TRUE(first->gameObject->IsPersistent());
}

TEST_F(EffectsTest, CloudsComeOnScaledTimeFromBeyondTheLeftEdgeAndLeaveSomeTimeAfterTheRightEdge) {
    engine::Camera::SetScreenSize({1920, 1080});
    engine::GameObject* cam = rt.CreateObject("Main Camera", nullptr, false);
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<engine::Camera>();
    auto* brain = cam->AddComponent<CameraBrain>();
    cam->SetActive(true);
    const float left = brain->GetCameraMinBounds().x, right = brain->GetCameraMaxBounds().x;
    // The bounds must describe a real view, or the edge checks below would mean nothing.
    ASSERT_LT(left, right);

    // One cloud that may not grow, a fixed wait of four frames and one unit a frame.
    CloudSettings clouds;
    // With equal limits the random wait between clouds can only be four frames, and the delay past
    // the right edge is four frames as well.
    clouds.delayToDisable = clouds.minSpawnInterval = clouds.maxSpawnInterval = static_cast<float>(4 * kDt);
    // 64 units a second at 1/64 s a frame is one unit a frame.
    clouds.cloudSpeed = 64;
    clouds.spawnOffset = 2;
    // Kept inactive until its template is added, because the pool is filled when the object is
    // activated.
    auto* pooler = rt.CreateObject("Pooler", nullptr, false)->AddComponent<ObjectPooler>();
    PooledObjectTemplate t{ObjectID::Cloud, {}};
    t.prefab.name = "Cloud";
    t.prefab.build = [&clouds](engine::GameObject& root) {
        root.AddComponent<GameObjectID>(ObjectID::Cloud);
        root.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<Cloud>()->settings = &clouds;
    };
    pooler->itemsToPool.push_back({t, {1, false}});
    pooler->gameObject->SetActive(true);
    // The pool holds one cloud and may not grow, so this same object is seen in both rounds.
    engine::GameObject* cloud = pooler->pooledObjects.at(0);
    engine::GameObject* o = rt.CreateObject("CloudSpawner", nullptr, false);
    o->AddComponent<CloudSpawner>()->settings = &clouds;
    // Stopped before the spawner wakes, so not even its first wait can begin to run down.
    engine::Time::SetTimeScale(0);
    o->SetActive(true);
    Frames(100);
    EXPECT_FALSE(cloud->activeSelf()) << "no wait runs down at time scale 0";
    engine::Time::SetTimeScale(1);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first use" : "taken from the pool again");
        int frames = 0;
        while (!cloud->activeSelf() && frames < 20) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(cloud->activeSelf());
        // Four frames of waiting, with two to spare for where in the frame the spawner starts
        // counting.
        EXPECT_LE(frames, 6);
        const engine::Vec3 start = cloud->transform.Position();
        // The cloud starts spawnOffset, two units, left of the view and does not move in the frame
        // that spawns it. The next frame brings it to left - 1.
        EXPECT_FLOAT_EQ(start.x, left - 2);
        // The height is random, so only its range can be checked.
        EXPECT_GE(start.y, 0);
        EXPECT_LE(start.y, 0.5f * brain->GetCameraHeight());
        Frames(1);
        EXPECT_FLOAT_EQ(cloud->transform.Position().x, left - 1) << "one unit a frame to the right";
        engine::Time::SetTimeScale(0);
        Frames(10);
        EXPECT_FLOAT_EQ(cloud->transform.Position().x, left - 1);
        engine::Time::SetTimeScale(1);
        int beyond = 0;  // frames seen active right of the view
        // Runs until the cloud switches itself off; the limit ends the loop if it does not.
        for (int i = 0; i < 100 && cloud->activeSelf(); ++i) {
            Frames(1);
            if (cloud->activeSelf() && cloud->transform.Position().x > right) ++beyond;
        }
        EXPECT_FALSE(cloud->activeSelf());
        // The delay counts down only once the cloud is past the edge. With four frames of delay it
        // is seen active for three, and the fourth disables it.
        EXPECT_EQ(beyond, 3) << "the fourth frame past the edge uses up the delay";
        // While the cloud crosses the view, the four-frame waits keep ending with nothing free to
        // spawn, and the pool must not grow to meet them.
        EXPECT_EQ(pooler->pooledObjects.size(), 1u) << "spawns with no free cloud were skipped";
    }
}

} // namespace
