#include "MemoryWatch.h"

#include <cstdlib>

#include "CCCommon.h"
#include "PlatformHelper.h"
#include "res/FileInterFace.h"

CMemoryWatch::CMemoryWatch(std::uint64_t floorBytes, FreeMemory freeMemory, Warn warn)
    : m_floor(floorBytes), m_free(std::move(freeMemory)), m_warn(std::move(warn)) {
    if (!m_free) m_free = [] { return CPlatformHelper::sharedHelper()->getMensFree(); };
    if (!m_warn) m_warn = [] { CPlatformHelper::sharedHelper()->MemoryWaring(); };
}

void CMemoryWatch::OnFrame() {
    if (m_frame++ % kFramesPerCheck != 0) return;
    const std::uint64_t free = m_free();
    // 0 means the statistics could not be read: no warning on a guess.
    if (free == 0) return;
    if (free >= m_floor) {
        m_warned = false;
        return;
    }
    if (m_warned) return;
    m_warned = true;
    cocos2d::CCLog("memory warning: %llu MB free", (unsigned long long)(free >> 20));
    m_warn();
}

std::uint64_t CMemoryWatch::ConfiguredFloor() {
    const std::string text = CFileInterFace::GetXMLNodeValue("config_varnel.xml", "MemoryWarningMB", "");
    char* end = nullptr;
    const long long mb = text.empty() ? -1 : strtoll(text.c_str(), &end, 10);
    if (text.empty() || !end || *end != 0 || mb < 0 || mb > (1LL << 30)) return 64ull << 20;
    return (std::uint64_t)mb << 20;
}
