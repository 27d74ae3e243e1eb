#include "SoundEngine.h"

#include <cstdio>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "DBCFile.h"
#include "GameProcedure.h"
#include "SimpleAudioEngine.h"
#include "object/GameClock.h"
#include "res/AssetsMgr.h"
#include "res/AsyncDownLoadMgr.h"
#include "res/DataBaseSystem.h"
#include "uimanager/UIObjectManager.h"

using CocosDenshion::SimpleAudioEngine;

namespace {
const int kMusicTable = 5002;
const int kEffectTable = 5043;
const int kLoadingState = 54;
const long long kEffectKeepMs = 20000;

std::string FullPath(const std::string& path) {
    return cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str());
}

bool MustDownload(const std::string& path) {
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    return assets && assets->CheckUpdateResParam(path.c_str());
}

void QueueDownload(const std::string& path) {
    if (CAsyncDownLoadMgr* downloads = CAsyncDownLoadMgr::GetMe())
        downloads->DownLoadModel(path.c_str(), nullptr, nullptr, 0, 0);
}
}  // namespace

CSoundEngine::CSoundEngine() {}

bool CSoundEngine::SoundPath(int tableId, int rowId, std::string& path) {
    if (!CGameProcedure::s_pDataBaseSystem) return false;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(tableId);
    if (!table) return false;
    const DBC::FIELD* row = table->Search_Index_EQU(rowId);
    if (!row) return false;
    const DBC::DBCFile* file = table->GetDBCFile();
    if (file->GetFieldType(1) != DBC::T_STRING || file->GetFieldType(2) != DBC::T_STRING) {
        cocos2d::CCLog("sound table %d has no folder and file columns", tableId);
        return false;
    }
    char buf[256];
    snprintf(buf, sizeof(buf), "%s/%s", row[1].pString, row[2].pString);
    path = buf;
    return true;
}

void CSoundEngine::PlayBackgroundMusic(int musicId, bool loop) {
    if (!CGameProcedure::s_pDataBaseSystem || !CGameProcedure::s_pDataBaseSystem->GetDataBase(kMusicTable)) return;
    std::string path;
    if (SoundPath(kMusicTable, musicId, path)) {
        cocos2d::CCLog("the music = %s start", path.c_str());
        if (MustDownload(path)) {
            m_strPendingMusic = path;
            QueueDownload(path);
            return;
        }
        if (!m_bMusicOn) return;
        SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
        if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic(true);
        PreLoadBackgroundMusic(musicId);
        audio->playBackgroundMusic(FullPath(path).c_str(), loop);
        cocos2d::CCLog("the music = %s end", path.c_str());
    }
    SetBackGrundMusicVolume(0.3f);
}

void CSoundEngine::PreLoadBackgroundMusic(int musicId) {
    std::string path;
    if (!SoundPath(kMusicTable, musicId, path)) return;
    const std::string full = FullPath(path);
    cocos2d::CCLog("SimpleAudioEngine pre = %s", full.c_str());
    SimpleAudioEngine::sharedEngine()->preloadBackgroundMusic(full.c_str());
    cocos2d::CCLog("SimpleAudioEngine End");
}

void CSoundEngine::DownLoadBackMusic(std::string path) {
    if (path != m_strPendingMusic || !m_bMusicOn) return;
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->stopBackgroundMusic(true);
    const std::string full = FullPath(path);
    audio->preloadBackgroundMusic(full.c_str());
    audio->playBackgroundMusic(full.c_str(), true);
}

void CSoundEngine::StopBackgroundMusic(bool releaseData) { SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(releaseData); }

void CSoundEngine::PauseBackgroundMusic() {
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    if (audio->isBackgroundMusicPlaying()) audio->pauseBackgroundMusic();
}

void CSoundEngine::ResumeBackgroundMusic() {
    if (m_bMusicOn) SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
}

void CSoundEngine::SetBackGrundMusicVolume(float volume) { SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(volume); }

float CSoundEngine::GetBackgroundMusicVolume() { return SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume(); }

unsigned int CSoundEngine::PlayEffect(int effectId, bool loop, int minIntervalMs) {
    if (!m_bEffectOn) return 0;
    std::string path;
    if (!SoundPath(kEffectTable, effectId, path)) return 0;
    return PlayEffectSound(path.c_str(), loop, minIntervalMs);
}

unsigned int CSoundEngine::PlayEffectSound(const char* path, bool loop, int minIntervalMs) {
    if (!path || !*path) return 0;
    const std::string key = path;
    if (MustDownload(key)) {
        QueueDownload(key);
        return 0;
    }
    if (!m_bEffectOn || CGameProcedure::s_isBackground) return 0;
    if (CUIObjectManager* ui = UIManager())
        if (ui->IsFormShow(kLoadingState)) return 0;

    const long long now = (long long)GetMSTime();
    auto it = m_mapEffectTime.find(key);
    if (it != m_mapEffectTime.end()) {
        if (now - it->second < minIntervalMs) return 0;
        it->second = now;
    } else {
        m_mapEffectTime[key] = now;
    }
    const long long start = (long long)GetMSTime();
    const unsigned int id = SimpleAudioEngine::sharedEngine()->playEffect(FullPath(key).c_str(), loop);
    cocos2d::CCLog("******* time = %d", (int)((long long)GetMSTime() - start));
    return id;
}

void CSoundEngine::StopEffect(int playId) {
    if (playId > 0) SimpleAudioEngine::sharedEngine()->stopEffect((unsigned int)playId);
}

void CSoundEngine::SetEffectVolume(float volume) { SimpleAudioEngine::sharedEngine()->setEffectsVolume(volume); }

float CSoundEngine::GetEffectVolume() { return SimpleAudioEngine::sharedEngine()->getEffectsVolume(); }

void CSoundEngine::UnLoadEffect(std::string path) { SimpleAudioEngine::sharedEngine()->unloadEffect(FullPath(path).c_str()); }

void CSoundEngine::Tick() {
    if (m_mapEffectTime.empty()) return;
    const long long now = (long long)GetMSTime();
    for (auto it = m_mapEffectTime.begin(); it != m_mapEffectTime.end();) {
        if (now - it->second > kEffectKeepMs) {
            UnLoadEffect(it->first);
            it = m_mapEffectTime.erase(it);
        } else {
            ++it;
        }
    }
}

void CSoundEngine::Release() { SimpleAudioEngine::end(); }
