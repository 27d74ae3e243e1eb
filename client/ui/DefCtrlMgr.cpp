#include "DefCtrlMgr.h"

#include <rapidxml/rapidxml.hpp>

#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CtrlDef.h"
#include "UIObject.h"
#include "UIXml.h"

USING_NS_CC;

static const char* const kDefCtrlFile = "UI/DefCtrl.xml";

CDefCtrlMgr* CDefCtrlMgr::sharedDefCtrlMgr() {
    static CDefCtrlMgr s_mgr;
    return &s_mgr;
}

CDefCtrlMgr::~CDefCtrlMgr() {
    Clear();
}

void CDefCtrlMgr::Clear() {
    for (auto& kv : m_mapDefCtrl) delete kv.second;
    m_mapDefCtrl.clear();
}

bool CDefCtrlMgr::ReLoad() {
    Clear();
    Load();
    return true;
}

bool CDefCtrlMgr::Load() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string full = files->fullPathForFilename(kDefCtrlFile);
    CCLog("==========================%s=======================", full.c_str());
    uixml::FileData file(full);
    if (!file) {
        CCLog("empty node %s \n", "");
        return false;
    }
    return LoadFromMemory(file.text(), file.size(), full.c_str());
}

bool CDefCtrlMgr::LoadFromMemory(const char* text, size_t size, const char* name) {
    using uixml::FirstElement;
    using uixml::NextElement;
    uixml::Document parsed;
    std::string error;
    if (!parsed.Parse(text, size, error)) {
        CCLog("control templates %s are not well-formed: %s", name ? name : "", error.c_str());
        return false;
    }
    rapidxml::xml_node<char>* root = FirstElement(parsed.doc());
    if (!root) {
        CCLog("empty node %s \n", "");
        return false;
    }
    if (!FirstElement(root)) {
        CCLog("error xml node %s", "");
        return false;
    }
    for (rapidxml::xml_node<char>* cur = FirstElement(root); cur; cur = NextElement(cur)) {
        std::string curName(cur->name(), cur->name_size());
        if (curName != "DefCtrl") continue;
        rapidxml::xml_attribute<char>* idAttr = cur->first_attribute("id");
        if (!idAttr) {
            CCLog("DefCtrl without id skipped");
            continue;
        }
        std::string id(idAttr->value(), idAttr->value_size());
        rapidxml::xml_node<char>* body = FirstElement(cur);
        if (!body) {
            CCLog("error curNode %s ", curName.c_str());
            return false;
        }
        CCtrlDef* def = new CCtrlDef();
        if (!def->ParaseNode(body)) {
            CCLog("parase node %s error \n", std::string(body->name(), body->name_size()).c_str());
            delete def;
            return false;
        }
        if (!m_mapDefCtrl.emplace(id, def).second) delete def;
    }
    CCLog("DefCtrl Load Success !!!");
    return true;
}

int CDefCtrlMgr::GetCtrlDef(const char* name, CCtrlDef& out) {
    if (!name) return 0;
    auto it = m_mapDefCtrl.find(name);
    if (it == m_mapDefCtrl.end() || !it->second) return 0;
    out.init(*it->second);
    return 1;
}

CUIObject* CDefCtrlMgr::GetCtrl(const char* name) {
    CCtrlDef* def = new CCtrlDef();
    CUIObject* ctrl = nullptr;
    if (GetCtrlDef(name, *def)) ctrl = def->CreateObject(nullptr);
    delete def;
    return ctrl;
}
