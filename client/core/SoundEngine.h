// Background music and sound effects by table id, on the engine's audio. Effects are throttled
// per file and unloaded after 20 seconds without a play.
#pragma once

#include <map>
#include <string>

class CSoundEngine {
public:
    CSoundEngine();

    void PlayBackgroundMusic(int musicId, bool loop);
    void PreLoadBackgroundMusic(int musicId);
    // A downloaded file has arrived; starts it when it is the music that was asked for.
    void DownLoadBackMusic(std::string path);
    void StopBackgroundMusic(bool releaseData);
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    void SetBackGrundMusicVolume(float volume);
    float GetBackgroundMusicVolume();

    unsigned int PlayEffect(int effectId, bool loop, int minIntervalMs);
    // Returns the audio play id, 0 when nothing was started.
    unsigned int PlayEffectSound(const char* path, bool loop, int minIntervalMs);
    void StopEffect(int playId);
    void StopAllEffect() {}
    void PauseAllEffect() {}
    void ResumeAllEffect() {}
    void SetEffectVolume(float volume);
    float GetEffectVolume();
    void UnLoadEffect(std::string path);

    // Unloads the effects not played for more than 20 seconds.
    void Tick();
    // Ends the audio facility; once, at exit.
    void Release();

    bool m_bEffectOn = true;
    bool m_bMusicOn = true;
    std::string m_strPendingMusic;
    // Effect path -> time of its last start (GetMSTime).
    std::map<std::string, long long> m_mapEffectTime;

private:
    // "folder/file" of a row of a sound table; false without a usable row.
    static bool SoundPath(int tableId, int rowId, std::string& path);
};
