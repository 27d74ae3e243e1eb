// Control templates of "UI/DefCtrl.xml": named control definitions that form files use as
// ready-made elements and that game code turns into standalone controls by name.
#pragma once

#include <map>
#include <string>

class CCtrlDef;
class CUIObject;

class CDefCtrlMgr {
public:
    // Created on the first call; empty until the first ReLoad.
    static CDefCtrlMgr* sharedDefCtrlMgr();
    ~CDefCtrlMgr();

    // Drops every template and reads the file again.
    bool ReLoad();
    bool Load();
    // Reads templates from text in memory (name is for the log).
    bool LoadFromMemory(const char* text, size_t size, const char* name);
    // 1 after copying the named template (children included) into out; 0 otherwise.
    int GetCtrlDef(const char* name, CCtrlDef& out);
    // A new autoreleased control built from the named template, or null.
    CUIObject* GetCtrl(const char* name);
    size_t Count() const { return m_mapDefCtrl.size(); }

private:
    void Clear();
    std::map<std::string, CCtrlDef*> m_mapDefCtrl;
};
