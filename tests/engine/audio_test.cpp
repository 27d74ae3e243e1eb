// Audio engine on SDL's dummy audio driver (set by the test environment): the driver consumes
// samples in real time, so playing, pausing and the end of a sound behave as on a device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "SimpleAudioEngine.h"
#include "test_support.h"

using CocosDenshion::SimpleAudioEngine;
using engine_test::captureLog;

namespace {

std::vector<std::string>& g_log = engine_test::capturedLog();

std::string tempDir() {
    char tmpl[] = "/tmp/audio_testXXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

// A mono 16-bit tone of the given length.
std::string writeWav(const std::string& dir, const char* name, int ms) {
    const int rate = 22050;
    const int n = rate * ms / 1000;
    std::vector<int16_t> samples(n);
    for (int i = 0; i < n; ++i) samples[i] = (int16_t)(6000 * std::sin(2 * M_PI * 440.0 * i / rate));
    std::string path = dir + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    auto u32 = [&](uint32_t v) { fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { fwrite(&v, 2, 1, f); };
    uint32_t bytes = n * 2;
    fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    fwrite("data", 1, 4, f);
    u32(bytes);
    fwrite(samples.data(), 2, n, f);
    fclose(f);
    return path;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, mono: frames with empty side info decode as silence.
std::string writeMp3(const std::string& dir, const char* name, int frames) {
    std::string path = dir + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    std::vector<unsigned char> frame(417, 0);
    frame[0] = 0xFF, frame[1] = 0xFB, frame[2] = 0x90, frame[3] = 0xC0;
    for (int i = 0; i < frames; ++i) fwrite(frame.data(), 1, frame.size(), f);
    fclose(f);
    return path;
}

bool waitUntil(bool (*cond)(), int ms) {
    Uint32 start = SDL_GetTicks();
    while (!cond()) {
        if ((int)(SDL_GetTicks() - start) > ms) return false;
        SDL_Delay(5);
    }
    return true;
}

bool musicStopped() {
    return !SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device in tests
        g_log.clear();
        cocos2d::CCSetLogSink(captureLog);
        dir = tempDir();
        engine = SimpleAudioEngine::sharedEngine();
        ASSERT_TRUE(engine->hasAudioDevice()) << "the dummy audio driver should open";
    }
    void TearDown() override {
        SimpleAudioEngine::end();
        cocos2d::CCSetLogSink(nullptr);
    }
    std::string dir;
    SimpleAudioEngine* engine = nullptr;
};

TEST_F(AudioTest, UnloadEffectWhilePlayingHaltsItsChannels) {
    std::string longFx = writeWav(dir, "long.wav", 3000);
    std::string otherFx = writeWav(dir, "other.wav", 3000);
    unsigned int a = engine->playEffect(longFx.c_str(), false);
    unsigned int b = engine->playEffect(longFx.c_str(), true);
    unsigned int c = engine->playEffect(otherFx.c_str(), false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Playing(-1), 3);

    engine->unloadEffect(longFx.c_str());
    // Both plays of the unloaded effect stop; the other effect plays on.
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Ids of the unloaded effect are dead: these must neither touch freed data nor resume anything.
    engine->resumeEffect(a);
    engine->pauseEffect(b);
    engine->stopEffect(a);
    EXPECT_EQ(Mix_Playing(-1), 1);

    // Playing it again loads it again and gives a fresh id.
    unsigned int d = engine->playEffect(longFx.c_str(), false);
    EXPECT_NE(d, 0u);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_EQ(Mix_Playing(-1), 2);
    engine->stopEffect(c);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioTest, EffectIdsAddressTheirOwnPlay) {
    std::string fx = writeWav(dir, "fx.wav", 2000);
    unsigned int first = engine->playEffect(fx.c_str());
    unsigned int second = engine->playEffect(fx.c_str());
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    engine->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    engine->pauseEffect(second);
    EXPECT_EQ(Mix_Paused(-1), 1);
    engine->resumeEffect(second);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // A finished play's id stays dead even when a new play reuses its channel.
    engine->stopAllEffects();
    unsigned int third = engine->playEffect(fx.c_str());
    engine->stopEffect(first);
    engine->stopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 1);
    engine->stopEffect(third);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, ManyEffectsAtOnceAllPlay) {
    std::string fx = writeWav(dir, "many.wav", 2000);
    std::vector<unsigned int> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(engine->playEffect(fx.c_str()));
    for (unsigned int id : ids) EXPECT_NE(id, 0u);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

struct MusicCase {
    const char* name;
    std::string (*make)(const std::string& dir);
};

std::string makeWavMusic(const std::string& dir) {
    return writeWav(dir, "voice.wav", 400);
}
std::string makeMp3Music(const std::string& dir) {
    return writeMp3(dir, "voice.mp3", 15);
}
std::string makeOggMusic(const std::string&) {
    return std::string(RPG_TEST_DATA_DIR) + "/fixtures/audio_tone.ogg";
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndItsEndIsSeen) {
    const MusicCase cases[] = {{"wav", makeWavMusic}, {"mp3", makeMp3Music}, {"ogg", makeOggMusic}};
    for (const MusicCase& mc : cases) {
        SCOPED_TRACE(mc.name);
        std::string path = mc.make(dir);
        engine->playBackgroundMusic(path.c_str(), false);
        EXPECT_TRUE(engine->isBackgroundMusicPlaying());
        engine->pauseBackgroundMusic();
        EXPECT_FALSE(engine->isBackgroundMusicPlaying());
        SDL_Delay(700);  // longer than the sound: paused music must not run out
        engine->resumeBackgroundMusic();
        EXPECT_TRUE(engine->isBackgroundMusicPlaying());
        // A voice message is played once and its end is polled.
        EXPECT_TRUE(waitUntil(musicStopped, 3000));
        EXPECT_TRUE(g_log.empty()) << g_log.front();
    }
}

TEST_F(AudioTest, LoopingMusicKeepsPlayingUntilStopped) {
    std::string path = writeWav(dir, "loop.wav", 150);
    engine->preloadBackgroundMusic(path.c_str());
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->playBackgroundMusic(path.c_str(), true);
    SDL_Delay(500);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->rewindBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic(true);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    // Resuming stopped music does nothing; playing again after a release reloads it.
    engine->resumeBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->playBackgroundMusic(path.c_str(), true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClampedAndReachTheMixer) {
    engine->setBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.3f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    engine->setBackgroundMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 1.0f);
    engine->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 0.0f);
    engine->setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    // Channels opened later get the same volume.
    std::string fx = writeWav(dir, "v.wav", 1000);
    for (int i = 0; i < 20; ++i) engine->playEffect(fx.c_str());
    EXPECT_EQ(Mix_Volume(19, -1), 64);
}

TEST_F(AudioTest, MissingOrBrokenFilesLogAndPlayNothing) {
    std::string bad = dir + "/broken.wav";
    FILE* f = fopen(bad.c_str(), "wb");
    fputs("not a sound", f);
    fclose(f);
    struct Case {
        std::string path;
    } cases[] = {{dir + "/missing.ogg"}, {bad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        g_log.clear();
        EXPECT_EQ(engine->playEffect(c.path.c_str()), 0u);
        ASSERT_EQ(g_log.size(), 1u);
        EXPECT_NE(g_log[0].find(c.path), std::string::npos);
        g_log.clear();
        engine->playBackgroundMusic(c.path.c_str(), true);
        EXPECT_FALSE(engine->isBackgroundMusicPlaying());
        ASSERT_EQ(g_log.size(), 1u);
        EXPECT_NE(g_log[0].find(c.path), std::string::npos);
    }
    engine->unloadEffect((dir + "/never-loaded.wav").c_str());
    EXPECT_EQ(engine->playEffect(nullptr), 0u);
    engine->playBackgroundMusic(nullptr);
}

TEST_F(AudioTest, EndReleasesEverythingAndTheEngineStartsAgain) {
    std::string fx = writeWav(dir, "e.wav", 2000);
    engine->playEffect(fx.c_str(), true);
    engine->playBackgroundMusic(fx.c_str(), true);
    SimpleAudioEngine::end();
    SimpleAudioEngine* again = SimpleAudioEngine::sharedEngine();
    ASSERT_TRUE(again->hasAudioDevice());
    EXPECT_FALSE(again->isBackgroundMusicPlaying());
    EXPECT_NE(again->playEffect(fx.c_str()), 0u);
}

}  // namespace
