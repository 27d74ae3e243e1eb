#include "UITypeDefineMgr.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "UIObject.h"
#include "UIXml.h"

USING_NS_CC;

static const char* const kTypeDefineFile = "UI/TypeDefine.xml";

CUITypeDefineMgr* CUITypeDefineMgr::sharedUITypeDefineMgr() {
    static CUITypeDefineMgr s_mgr;
    return &s_mgr;
}

bool CUITypeDefineMgr::ReLoad() {
    m_mapDefine.clear();
    Load();
    return true;
}

bool CUITypeDefineMgr::Load() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string full = files->fullPathForFilename(kTypeDefineFile);
    uixml::FileData file(full);
    if (!file) {
        CCLog("empty node \n");
        return false;
    }
    return LoadFromMemory(file.text(), file.size(), full.c_str());
}

static std::string AttrOf(rapidxml::xml_node<char>* node, const char* name) {
    rapidxml::xml_attribute<char>* a = node->first_attribute(name);
    return a ? std::string(a->value(), a->value_size()) : std::string();
}

bool CUITypeDefineMgr::LoadFromMemory(const char* text, size_t size, const char* name) {
    uixml::Document parsed;
    std::string error;
    if (!parsed.Parse(text, size, error)) {
        CCLog("type definitions %s are not well-formed: %s", name ? name : "", error.c_str());
        return false;
    }
    rapidxml::xml_node<char>* root = uixml::FirstElement(parsed.doc());
    if (!root) {
        CCLog("empty node \n");
        return false;
    }
    for (rapidxml::xml_node<char>* def = root->first_node("Define"); def; def = def->next_sibling("Define")) {
        for (rapidxml::xml_node<char>* var = def->first_node("Variable"); var;
             var = var->next_sibling("Variable")) {
            std::string id = AttrOf(var, "id");
            std::string value = AttrOf(var, "value");
            if (id == "FONT_NAME_COMMON" || id == "FONT_NAME_NUM") {
                CCLog("1111111111");
                value = CUIObject::s_UIDefualtFontName;
            }
            m_mapDefine.emplace(id, value);
        }
    }
    CCLog("CUITypeDefineMgr Load Success !!!");
    return true;
}

std::string CUITypeDefineMgr::GetDefineValue(const char* name) {
    if (!name) return std::string();
    auto it = m_mapDefine.find(name);
    return it == m_mapDefine.end() ? std::string() : it->second;
}
