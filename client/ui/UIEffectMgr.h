// The UI effect table of "Config/UIEffect.txt": frame animations by effect id.
#pragma once

#include <map>
#include <string>

class CUIEffect {
public:
    int m_EffectID = 0;
    std::string m_Plist;        // sprite-frame list of the frames
    std::string m_FramePrefix;  // frame n is prefix + "_" + n + ".png"
    int m_FrameCount = 0;
    int m_FrameInterval = 0;  // milliseconds
    int m_Width = 0;
    int m_Height = 0;
    int m_Extra1 = 0, m_Extra2 = 0, m_Extra3 = 0, m_Extra4 = 0;
};

class CUIEffectMgr {
public:
    // Reads "Config/UIEffect.txt"; a missing file leaves the table empty.
    CUIEffectMgr();
    ~CUIEffectMgr();
    CUIEffectMgr(const CUIEffectMgr&) = delete;
    CUIEffectMgr& operator=(const CUIEffectMgr&) = delete;

    // Parses the text of an effect file into the table: two header rows, then eleven
    // tab-separated fields a row. Stops at the first repeated id.
    void LoadFromMemory(const char* data, size_t size);
    // The effect of an id, or null.
    CUIEffect* Find(int id) const;
    // Drops every effect.
    void Clear();

    std::map<int, CUIEffect*> m_mapEffect;
};

// The table, read on first use.
CUIEffectMgr* sharedUIEffectMgr();
