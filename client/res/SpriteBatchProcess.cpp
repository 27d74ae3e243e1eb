#include "SpriteBatchProcess.h"

#include <ctime>
#include <vector>

#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "DataBaseSystem.h"
#include "MySpriteFrameCache.h"
#include "core/GameProcedure.h"
#include "core/TimeSystem.h"

namespace {

// A global parameter as the game reads them: the value column of table 5242; -1 when missing.
int GlobalParam(int id) {
    if (!CGameProcedure::s_pDataBaseSystem) return -1;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(5242);
    if (!table || table->GetFieldsNum() < 2) return -1;
    const DBC::FIELD* row = table->Search_Index_EQU(id);
    return row ? row[1].iValue : -1;
}

const int kMemoryWarningParam = 1;

}  // namespace

CSpriteBatchProcess* SpriteBatchProcess() {
    static CSpriteBatchProcess s_process;
    return &s_process;
}

CSpriteBatchProcess::~CSpriteBatchProcess() {
    for (auto& entry : m_mapBatch) entry.second->release();
    m_mapBatch.clear();
}

std::string CSpriteBatchProcess::DirKey(const std::string& file, int dir) {
    switch (dir) {
        case -1:
            return file;
        case 0:
            return "FACE_UP_" + file;
        case 1:
        case 7:
            return "OTHER_UP_" + file;
        case 3:
        case 5:
            return "OTHER_DOWN_" + file;
        case 4:
            return "FACE_DOWN_" + file;
        default:
            return "OTHER_" + file;
    }
}

cocos2d::CCSpriteBatchNode* CSpriteBatchProcess::GetOrCreate(const std::string& key, const std::string& file,
                                                             int keepTime, cocos2d::SEL_CallFuncNLL callback,
                                                             long long key64, long long value) {
    auto it = m_mapBatch.find(key);
    if (it != m_mapBatch.end()) return it->second;
    cocos2d::CCSpriteBatchNode* node =
        cocos2d::CCSpriteBatchNode::create(file.c_str(), kBatchCapacity, std::move(callback), key64, value);
    if (!node) return nullptr;
    node->retain();
    node->setPosition(cocos2d::CCPoint(0, 0));
    node->setAnchorPoint(cocos2d::CCPoint(0, 0));
    node->setKeepTime(keepTime);
    m_mapBatch[key] = node;
    return node;
}

cocos2d::CCSpriteBatchNode* CSpriteBatchProcess::GetBatchNodeWithFile(std::string file, int keepTime,
                                                                      cocos2d::SEL_CallFuncNLL callback,
                                                                      long long key) {
    return GetOrCreate(file, file, keepTime, std::move(callback), key, 0);
}

cocos2d::CCSpriteBatchNode* CSpriteBatchProcess::GetBatchNodeWithFileDirEx(std::string file, int dir,
                                                                           int keepTime,
                                                                           cocos2d::SEL_CallFuncNLL callback,
                                                                           long long key, long long value,
                                                                           int) {
    return GetOrCreate(DirKey(file, dir), file, keepTime, std::move(callback), key, value);
}

void CSpriteBatchProcess::Tick() {
    const long long now = (long long)tTimeSystem::millisecondNow();
    if (now - m_nLastSweepTime > kSweepIntervalMs) {
        ReleaseRes();
        m_nLastSweepTime = now;
    }
    if (now - m_nLastResetTime > kWarningResetMs) {
        m_bMemoryWarning = false;
        m_nWarningCount = 0;
        m_nLastResetTime = now;
    }
}

void CSpriteBatchProcess::ReleaseRes() {
    // Frames and batch nodes first: they hold the textures the last step frees.
    if (CMySpriteFrameCache* frames =
            dynamic_cast<CMySpriteFrameCache*>(cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()))
        frames->removeUnusedSpriteFramesEx();
    removeUnusedBatchNode();
    cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void CSpriteBatchProcess::removeUnusedBatchNode() {
    const long long now = (long long)time(nullptr);
    std::vector<std::string> unused;
    for (const auto& entry : m_mapBatch) {
        cocos2d::CCSpriteBatchNode* node = entry.second;
        if (!node || node->getChildrenCount() != 0) continue;
        const int keep = node->getKeepTime();
        if (m_bMemoryWarning || (keep != -1 && now - node->getLastRemoveTime() > keep))
            unused.push_back(entry.first);
    }
    for (const std::string& key : unused) {
        cocos2d::CCSpriteBatchNode* node = m_mapBatch[key];
        node->removeFromParentAndCleanup(true);
        node->release();
        m_mapBatch.erase(key);
    }
}

void CSpriteBatchProcess::SetMemoryWarning(bool warning) {
    m_bMemoryWarning = warning;
    if (!warning) return;
    ++m_nWarningCount;
    ReleaseRes();
}

bool CSpriteBatchProcess::IsCheckMemoryLimitWarning() {
    return m_bMemoryWarning && GlobalParam(kMemoryWarningParam) >= 1 && m_nWarningCount > 1;
}
