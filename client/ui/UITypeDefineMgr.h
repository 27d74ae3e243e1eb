// Named text constants of "UI/TypeDefine.xml", which form files may write instead of a font
// name, size or colour.
#pragma once

#include <map>
#include <string>

class CUITypeDefineMgr {
public:
    // Created on the first call; empty until the first ReLoad.
    static CUITypeDefineMgr* sharedUITypeDefineMgr();

    // Empties the table and reads the file again.
    bool ReLoad();
    bool Load();
    bool LoadFromMemory(const char* text, size_t size, const char* name);
    // The value of name, or an empty string.
    std::string GetDefineValue(const char* name);
    size_t Count() const { return m_mapDefine.size(); }

private:
    std::map<std::string, std::string> m_mapDefine;
};
