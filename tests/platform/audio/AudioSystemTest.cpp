#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Log.h"

using engine::AudioSystem;

TEST(AudioSystem, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    AudioSystem::SetBackend(nullptr);
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    EXPECT_FALSE(AudioSystem::OpenDevice());
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(AudioSystem::Backend().Name(), "null");
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_EQ(log.Infos().size(), 1u);
    EXPECT_NE(log.Infos()[0].find("Sound is off"), std::string::npos);

    if (AudioSystem::OpenDevice()) {
        EXPECT_EQ(AudioSystem::Backend().Name(), "mixer");
    }
    AudioSystem::SetBackend(nullptr);
    EXPECT_EQ(AudioSystem::Backend().Name(), "null");
}
