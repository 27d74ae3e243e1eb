#include "ColorTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "UIXml.h"

CColorTableMgr::CColorTableMgr() {}

CColorTableMgr::~CColorTableMgr() {
    for (auto& kv : m_Colors) delete kv.second;
}

std::string CColorTableMgr::MakeKey(int red, int green, int blue) {
    char buf[64];
    snprintf(buf, sizeof(buf), "%03d%03d%03d", red, green, blue);
    return buf;
}

void CColorTableMgr::LoadFromMemory(const char* data, size_t size) {
    if (!data || size == 0) return;
    const char* p = data;
    const char* end = data + size;
    int line = 0;
    while (p < end) {
        // Id, red, green, blue.
        std::string fields[4];
        if (!uixml::ReadTableRow(p, end, fields, 3)) break;
        ++line;
        if (line <= 2) continue;
        const int id = atoi(fields[0].c_str()), red = atoi(fields[1].c_str()), green = atoi(fields[2].c_str()),
                  blue = atoi(fields[3].c_str());
        std::string key = MakeKey(red, green, blue);
        if (m_Colors.count(key)) {
            cocos2d::CCLog(" erro dupliy colorid %d ", id);
            break;
        }
        CColorTable* rec = new CColorTable();
        rec->m_nID = id;
        rec->m_strColor = key;
        m_Colors[key] = rec;
    }
}

const CColorTable* CColorTableMgr::Find(const std::string& key) const {
    auto it = m_Colors.find(key);
    return it == m_Colors.end() ? nullptr : it->second;
}

CColorTableMgr* shareColorTableMgr() {
    static CColorTableMgr* s_mgr = nullptr;
    if (!s_mgr) {
        s_mgr = new CColorTableMgr();
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        std::string path = files->fullPathForFilename("Config/fontcolor.txt");
        uixml::FileData file(path);
        if (file) {
            s_mgr->LoadFromMemory(file.text(), file.size());
        } else {
            cocos2d::CCLog("colour table: cannot read Config/fontcolor.txt; every colour is 999");
        }
    }
    return s_mgr;
}

std::string getColorID(std::string key) {
    const CColorTable* rec = shareColorTableMgr()->Find(key);
    if (!rec) return "999";
    char buf[32];
    snprintf(buf, sizeof(buf), "%03d", rec->m_nID);
    return buf;
}
