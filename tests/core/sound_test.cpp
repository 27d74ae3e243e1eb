// The sound engine: the per-file interval, the silent states, idle effects unloaded after 20 s
// (on a fake clock), and music by table id.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "core/TimeSystem.h"
#include "res/DataBaseSystem.h"
#include "SimpleAudioEngine.h"

namespace {

std::uint64_t g_now = 0;
std::uint64_t FakeClock() { return g_now; }

// A registry whose tables the test fills.
class TestTables : public CDataBaseSystem {
public:
    void AddText(int id, std::string text) {
        CDataBase* table = new CDataBase(id);
        text.push_back('\0');
        ASSERT_TRUE(table->GetDBCFile()->OpenFromMemory(text.data(), text.data() + text.size()));
        m_mapDataBaseBuf[id] = table;
    }
};

// A short silent WAV file.
std::string WriteWav(const char* name) {
    std::string path = testing::TempDir() + name;
    const int samples = 800;
    auto u32 = [](std::FILE* f, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 0xFF, f);
    };
    auto u16 = [](std::FILE* f, unsigned v) {
        std::fputc(v & 0xFF, f);
        std::fputc((v >> 8) & 0xFF, f);
    };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("RIFF", f);
    u32(f, 36 + samples * 2);
    std::fputs("WAVEfmt ", f);
    u32(f, 16);
    u16(f, 1);
    u16(f, 1);
    u32(f, 8000);
    u32(f, 16000);
    u16(f, 2);
    u16(f, 16);
    std::fputs("data", f);
    u32(f, samples * 2);
    for (int i = 0; i < samples; ++i) u16(f, 0);
    std::fclose(f);
    return path;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 5000000;
        tTimeSystem::SetClock(&FakeClock);
        CGameProcedure::s_pTimeSystem = &time;
        CGameProcedure::s_pDataBaseSystem = &tables;
        CGameProcedure::s_isBackground = false;
        effect = WriteWav("effect.wav");
        other = WriteWav("other.wav");
    }
    void TearDown() override {
        sound.Release();
        CGameProcedure::s_pTimeSystem = nullptr;
        CGameProcedure::s_pDataBaseSystem = nullptr;
        CGameProcedure::s_isBackground = false;
        tTimeSystem::SetClock(nullptr);
        std::remove(effect.c_str());
        std::remove(other.c_str());
    }
    tTimeSystem time;
    TestTables tables;
    CSoundEngine sound;
    std::string effect, other;
};

}  // namespace

TEST_F(Sound, MinimumIntervalPerFile) {
    sound.PlayEffectSound(effect.c_str(), false, 200);
    ASSERT_EQ(sound.m_mapEffectTime.count(effect), 1u);
    g_now += 100;
    EXPECT_EQ(sound.PlayEffectSound(effect.c_str(), false, 200), 0u);
    EXPECT_EQ(sound.m_mapEffectTime[effect], 5000000);  // the throttled request changed nothing
    sound.PlayEffectSound(effect.c_str(), false, 0);
    EXPECT_EQ(sound.m_mapEffectTime[effect], 5000100);
    // Another file has its own interval.
    sound.PlayEffectSound(other.c_str(), false, 200);
    EXPECT_EQ(sound.m_mapEffectTime[other], 5000100);
}

TEST_F(Sound, SilentStatesRecordNothing) {
    CGameProcedure::s_isBackground = true;
    EXPECT_EQ(sound.PlayEffectSound(effect.c_str(), false, 0), 0u);
    CGameProcedure::s_isBackground = false;
    sound.m_bEffectOn = false;
    EXPECT_EQ(sound.PlayEffectSound(effect.c_str(), false, 0), 0u);
    EXPECT_TRUE(sound.m_mapEffectTime.empty());
    EXPECT_EQ(sound.PlayEffect(1, false, 0), 0u);
    sound.StopEffect(0);
}

TEST_F(Sound, IdleEffectsAreUnloadedAfterTwentySeconds) {
    sound.PlayEffectSound(effect.c_str(), false, 0);
    g_now += 5000;
    sound.PlayEffectSound(other.c_str(), false, 0);
    g_now += 15000;  // effect: 20000 ms, other: 15000 ms
    sound.Tick();
    EXPECT_EQ(sound.m_mapEffectTime.size(), 2u);
    g_now += 1;  // effect: 20001 ms
    sound.Tick();
    EXPECT_EQ(sound.m_mapEffectTime.count(effect), 0u);
    EXPECT_EQ(sound.m_mapEffectTime.count(other), 1u);
    // Its next play loads it again and starts a new 20 seconds.
    sound.PlayEffectSound(effect.c_str(), false, 0);
    EXPECT_EQ(sound.m_mapEffectTime[effect], (long long)g_now);
    g_now += 5001;
    sound.Tick();
    EXPECT_EQ(sound.m_mapEffectTime.count(other), 0u);
    EXPECT_EQ(sound.m_mapEffectTime.count(effect), 1u);
}

TEST_F(Sound, EffectsAndMusicByTableId) {
    const std::string dir = testing::TempDir();
    tables.AddText(5043, "INT\tSTRING\tSTRING\nid\tfolder\tfile\n7\t" + dir.substr(0, dir.size() - 1) + "\teffect.wav\n");
    tables.AddText(5002, "INT\tSTRING\tSTRING\nid\tfolder\tfile\n1\t" + dir.substr(0, dir.size() - 1) + "\tother.wav\n");
    sound.PlayEffect(7, false, 0);
    EXPECT_EQ(sound.m_mapEffectTime.count(dir + "effect.wav"), 1u);
    EXPECT_EQ(sound.PlayEffect(8, false, 0), 0u);

    auto* audio = CocosDenshion::SimpleAudioEngine::sharedEngine();
    audio->setBackgroundMusicVolume(1.0f);
    sound.m_bMusicOn = false;
    sound.PlayBackgroundMusic(1, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(sound.GetBackgroundMusicVolume(), 1.0f);
    sound.ResumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A missing row plays nothing but still sets the volume.
    sound.m_bMusicOn = true;
    sound.PlayBackgroundMusic(99, true);
    EXPECT_FLOAT_EQ(sound.GetBackgroundMusicVolume(), 0.3f);
}
