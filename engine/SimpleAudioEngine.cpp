#include "SimpleAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "CCCommon.h"
#include "CCFileUtils.h"

using cocos2d::CCLog;

namespace CocosDenshion {

static SimpleAudioEngine* s_engine = nullptr;

static const int kFirstChannels = 16;
static const int kMostChannels = 256;

static int toMixVolume(float v) {
    return (int)std::lround(std::min(1.0f, std::max(0.0f, v)) * MIX_MAX_VOLUME);
}

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    if (!s_engine) s_engine = new SimpleAudioEngine();
    return s_engine;
}

void SimpleAudioEngine::end() {
    delete s_engine;
    s_engine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        CCLog("SimpleAudioEngine: no audio (%s); sounds are skipped", SDL_GetError());
        return;
    }
    int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    int got = Mix_Init(wanted);
    if ((got & wanted) != wanted) CCLog("SimpleAudioEngine: some decoders missing (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        CCLog("SimpleAudioEngine: cannot open the audio device (%s); sounds are skipped", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_deviceOpen = true;
    Mix_AllocateChannels(kFirstChannels);
    m_channelIds.assign(kFirstChannels, 0);
    Mix_VolumeMusic(toMixVolume(m_musicVolume));
    Mix_Volume(-1, toMixVolume(m_effectsVolume));
}

SimpleAudioEngine::~SimpleAudioEngine() {
    if (!m_deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    freeMusic();
    for (auto& kv : m_effects) Mix_FreeChunk(kv.second);
    m_effects.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SimpleAudioEngine::resolve(const char* path) {
    return path ? std::string(path) : std::string();
}

// --- music ---

void SimpleAudioEngine::freeMusic() {
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_musicPath.clear();
    m_musicPaused = false;
}

bool SimpleAudioEngine::loadMusic(const char* path) {
    if (!m_deviceOpen || !path || !*path) return false;
    std::string full = resolve(path);
    if (m_music && m_musicPath == full) return true;
    freeMusic();
    m_music = Mix_LoadMUS(full.c_str());
    if (!m_music) {
        CCLog("SimpleAudioEngine: cannot load music %s (%s)", full.c_str(), Mix_GetError());
        return false;
    }
    m_musicPath = full;
    return true;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path) {
    loadMusic(path);
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
    if (!loadMusic(path)) return;
    m_musicLoop = loop;
    m_musicPaused = false;
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0)
        CCLog("SimpleAudioEngine: cannot play music %s (%s)", m_musicPath.c_str(), Mix_GetError());
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!m_deviceOpen) return;
    Mix_HaltMusic();
    m_musicPaused = false;
    if (releaseData) freeMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (!m_deviceOpen || !Mix_PlayingMusic()) return;
    Mix_PauseMusic();
    m_musicPaused = true;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (!m_deviceOpen || !m_musicPaused) return;
    Mix_ResumeMusic();
    m_musicPaused = false;
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (!m_deviceOpen || !m_music) return;
    bool paused = m_musicPaused;
    // Not every decoder seeks; starting again from the top works for all of them.
    if (Mix_PlayMusic(m_music, m_musicLoop ? -1 : 0) != 0) {
        CCLog("SimpleAudioEngine: cannot rewind music %s (%s)", m_musicPath.c_str(), Mix_GetError());
        return;
    }
    if (paused) Mix_PauseMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    return m_deviceOpen && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::min(1.0f, std::max(0.0f, volume));
    if (m_deviceOpen) Mix_VolumeMusic(toMixVolume(m_musicVolume));
}

// --- effects ---

void SimpleAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::min(1.0f, std::max(0.0f, volume));
    if (m_deviceOpen) Mix_Volume(-1, toMixVolume(m_effectsVolume));
}

Mix_Chunk* SimpleAudioEngine::loadEffect(const char* path) {
    if (!m_deviceOpen || !path || !*path) return nullptr;
    std::string full = resolve(path);
    auto it = m_effects.find(full);
    if (it != m_effects.end()) return it->second;
    // Own the stream: the mixer's loader leaks it on data it does not recognise.
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        CCLog("SimpleAudioEngine: cannot load effect %s (%s)", full.c_str(), Mix_GetError());
        return nullptr;
    }
    m_effects[full] = chunk;
    return chunk;
}

void SimpleAudioEngine::preloadEffect(const char* path) {
    loadEffect(path);
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop) {
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && (int)m_channelIds.size() < kMostChannels) {
        // Every channel busy: open more and try once again.
        int n = std::min(kMostChannels, (int)m_channelIds.size() * 2);
        Mix_AllocateChannels(n);
        m_channelIds.resize(n, 0);
        Mix_Volume(-1, toMixVolume(m_effectsVolume));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= (int)m_channelIds.size()) {
        CCLog("SimpleAudioEngine: cannot play effect %s (%s)", path, Mix_GetError());
        return 0;
    }
    unsigned int id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;
    m_channelIds[channel] = id;
    return id;
}

int SimpleAudioEngine::channelOf(unsigned int soundId) {
    if (!m_deviceOpen || soundId == 0) return -1;
    for (size_t ch = 0; ch < m_channelIds.size(); ++ch) {
        if (m_channelIds[ch] == soundId) return Mix_Playing((int)ch) ? (int)ch : -1;
    }
    return -1;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) {
    int ch = channelOf(soundId);
    if (ch >= 0) Mix_Pause(ch);
}

void SimpleAudioEngine::pauseAllEffects() {
    if (m_deviceOpen) Mix_Pause(-1);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId) {
    int ch = channelOf(soundId);
    if (ch >= 0) Mix_Resume(ch);
}

void SimpleAudioEngine::resumeAllEffects() {
    if (m_deviceOpen) Mix_Resume(-1);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
    int ch = channelOf(soundId);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m_channelIds[ch] = 0;
}

void SimpleAudioEngine::stopAllEffects() {
    if (!m_deviceOpen) return;
    Mix_HaltChannel(-1);
    std::fill(m_channelIds.begin(), m_channelIds.end(), 0);
}

void SimpleAudioEngine::unloadEffect(const char* path) {
    if (!m_deviceOpen || !path) return;
    auto it = m_effects.find(resolve(path));
    if (it == m_effects.end()) return;
    Mix_Chunk* chunk = it->second;
    // The sound engine unloads effects that may still be playing: halt their channels first.
    for (size_t ch = 0; ch < m_channelIds.size(); ++ch) {
        if (Mix_GetChunk((int)ch) == chunk) {
            Mix_HaltChannel((int)ch);
            m_channelIds[ch] = 0;
        }
    }
    Mix_FreeChunk(chunk);
    m_effects.erase(it);
}

}  // namespace CocosDenshion
