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

// The text up to the next `stop` (or the end) as a number; p moves past the stop. False when
// the stop character is not found before the end.
static bool NextField(const char*& p, const char* end, char stop, int& value, bool endIsStop) {
    const char* q = p;
    while (q < end && *q != stop) ++q;
    if (q >= end && !endIsStop) return false;
    std::string field(p, q);
    value = atoi(field.c_str());
    p = q < end ? q + 1 : end;
    return true;
}

void CColorTableMgr::LoadFromMemory(const char* data, size_t size) {
    if (!data || size == 0) return;
    const char* p = data;
    const char* end = data + size;
    int line = 0;
    while (p < end) {
        int id = 0, red = 0, green = 0, blue = 0;
        // The tab scans do not stop at line ends; a short line runs on into the next one.
        if (!NextField(p, end, '\t', id, false)) break;
        if (!NextField(p, end, '\t', red, false)) break;
        if (!NextField(p, end, '\t', green, false)) break;
        NextField(p, end, '\n', blue, true);
        ++line;
        if (line <= 2) continue;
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
