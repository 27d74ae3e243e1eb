#include "UIEffectMgr.h"

#include <cstdlib>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "UIXml.h"

USING_NS_CC;

CUIEffectMgr::CUIEffectMgr() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string full = files->fullPathForFilename("Config/UIEffect.txt");
    uixml::FileData file(full);
    if (!file) {
        CCLog("UI effects: cannot read Config/UIEffect.txt; no effects");
        return;
    }
    LoadFromMemory(file.text(), file.size());
}

CUIEffectMgr::~CUIEffectMgr() {
    Clear();
}

void CUIEffectMgr::Clear() {
    for (auto& kv : m_mapEffect) delete kv.second;
    m_mapEffect.clear();
}

void CUIEffectMgr::LoadFromMemory(const char* data, size_t size) {
    if (!data || size == 0) return;
    const char* p = data;
    const char* end = data + size;
    int row = 0;
    while (p < end) {
        std::string fields[11];
        if (!uixml::ReadTableRow(p, end, fields, 10)) break;
        if (++row <= 2) continue;

        int id = atoi(fields[0].c_str());
        if (m_mapEffect.count(id)) {
            CCLog(" erro dupliy uieffectid %d ", id);
            break;
        }
        CUIEffect* e = new CUIEffect();
        e->m_EffectID = id;
        e->m_Plist = fields[1];
        e->m_FramePrefix = fields[2];
        e->m_FrameCount = atoi(fields[3].c_str());
        e->m_FrameInterval = atoi(fields[4].c_str());
        e->m_Width = atoi(fields[5].c_str());
        e->m_Height = atoi(fields[6].c_str());
        e->m_Extra1 = atoi(fields[7].c_str());
        e->m_Extra2 = atoi(fields[8].c_str());
        e->m_Extra3 = atoi(fields[9].c_str());
        e->m_Extra4 = atoi(fields[10].c_str());
        m_mapEffect[id] = e;
    }
}

CUIEffect* CUIEffectMgr::Find(int id) const {
    auto it = m_mapEffect.find(id);
    return it == m_mapEffect.end() ? nullptr : it->second;
}

CUIEffectMgr* sharedUIEffectMgr() {
    static CUIEffectMgr* s_mgr = new CUIEffectMgr();
    return s_mgr;
}
