// Music and sound effects on SDL2_mixer. One background-music channel and any number of effect
// channels. Without an audio device every call still answers sensibly and nothing is heard.
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace CocosDenshion {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Stops everything, frees every sound and closes the device; the next sharedEngine() starts anew.
    static void end();

    // --- background music (WAV, OGG, MP3) ---
    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() { return false; }
    // True while music is audible: started, not paused, not yet at its end.
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // --- effects ---
    float getEffectsVolume() { return m_effectsVolume; }
    void setEffectsVolume(float volume);
    // Returns a play id above 0, or 0 when nothing was started.
    unsigned int playEffect(const char* path, bool loop = false);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* path);
    // Halts every channel still playing the effect, then frees it.
    void unloadEffect(const char* path);

    // Whether a device was opened (false on machines without audio).
    bool hasAudioDevice() const { return m_deviceOpen; }

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

    bool loadMusic(const char* path);
    void freeMusic();
    Mix_Chunk* loadEffect(const char* path);
    // The channel that still plays the given id, or -1.
    int channelOf(unsigned int soundId);
    std::string resolve(const char* path);

    bool m_deviceOpen = false;
    Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    bool m_musicPaused = false;
    bool m_musicLoop = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> m_effects;
    // Per channel: the play id that last started on it (0 = none).
    std::vector<unsigned int> m_channelIds;
    unsigned int m_nextId = 1;
};

}  // namespace CocosDenshion
