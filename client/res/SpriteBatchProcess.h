// The shared sprite batches (one batch node per image file, and per facing part, shared by every
// object drawing it) and the memory sweeps: once a second, and at once on a memory warning,
// unused sprite frames, empty batch nodes past their keep time and unused textures are freed.
// Main thread only.
#pragma once

#include <map>
#include <string>

#include "CCSpriteBatchNode.h"

class CSpriteBatchProcess {
public:
    CSpriteBatchProcess() = default;
    virtual ~CSpriteBatchProcess();

    // The node stored under file, else a new one (capacity 40, image through the texture cache
    // with the callback, key and value 0); null when the image gives no texture.
    cocos2d::CCSpriteBatchNode* GetBatchNodeWithFile(std::string file, int keepTime,
                                                     cocos2d::SEL_CallFuncNLL callback, long long key);
    // The same, kept apart per facing part: dir chooses a prefix of the key.
    cocos2d::CCSpriteBatchNode* GetBatchNodeWithFileDirEx(std::string file, int dir, int keepTime,
                                                          cocos2d::SEL_CallFuncNLL callback, long long key,
                                                          long long value, int unused);

    // Every frame.
    void Tick();
    // The sweep: unused frames, batch nodes, then textures.
    void ReleaseRes();
    // Frees the empty nodes past their keep time (every empty node during a memory warning).
    void removeUnusedBatchNode();
    // A memory warning counts and sweeps at once.
    void SetMemoryWarning(bool warning);
    // More than one warning within the minute, while global parameter 1 is at least 1.
    bool IsCheckMemoryLimitWarning();

    // The key of a facing part: "FACE_UP_", "OTHER_UP_", ... + file.
    static std::string DirKey(const std::string& file, int dir);

    size_t BatchCount() const { return m_mapBatch.size(); }
    bool HasBatch(const std::string& key) const { return m_mapBatch.count(key) != 0; }

    static const unsigned int kBatchCapacity = 40;
    static const long long kSweepIntervalMs = 1000;
    static const long long kWarningResetMs = 60000;

private:
    cocos2d::CCSpriteBatchNode* GetOrCreate(const std::string& key, const std::string& file, int keepTime,
                                            cocos2d::SEL_CallFuncNLL callback, long long key64,
                                            long long value);

    std::map<std::string, cocos2d::CCSpriteBatchNode*> m_mapBatch;  // one reference each
    long long m_nLastSweepTime = 0;
    bool m_bMemoryWarning = false;
    long long m_nLastResetTime = 0;
    int m_nWarningCount = 0;
};

CSpriteBatchProcess* SpriteBatchProcess();
