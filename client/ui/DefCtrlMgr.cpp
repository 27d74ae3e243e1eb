#include "DefCtrlMgr.h"

#include <rapidxml/rapidxml.hpp>

#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CtrlDef.h"
#include "UIObject.h"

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
    unsigned long size = 0;
    unsigned char* data = files->getFileData(full.c_str(), "rb", &size);
    if (!data) {
        CCLog("empty node %s \n", "");
        return false;
    }
    bool ok = LoadFromMemory((const char*)data, size, full.c_str());
    delete[] data;
    return ok;
}

static rapidxml::xml_node<char>* FirstElement(rapidxml::xml_node<char>* parent) {
    for (rapidxml::xml_node<char>* n = parent->first_node(); n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element) return n;
    return nullptr;
}

static rapidxml::xml_node<char>* NextElement(rapidxml::xml_node<char>* node) {
    for (rapidxml::xml_node<char>* n = node->next_sibling(); n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element) return n;
    return nullptr;
}

bool CDefCtrlMgr::LoadFromMemory(const char* text, size_t size, const char* name) {
    std::vector<char> buf(text, text + size);
    buf.push_back(0);
    rapidxml::xml_document<char> doc;
    try {
        doc.parse<0>(buf.data());
    } catch (const rapidxml::parse_error& e) {
        CCLog("control templates %s are not well-formed: %s", name ? name : "", e.what());
        return false;
    }
    rapidxml::xml_node<char>* root = FirstElement(&doc);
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
