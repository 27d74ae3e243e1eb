// The colour table of "Config/fontcolor.txt": a nine-digit RGB key (red, green, blue, three
// digits each) to the three-digit colour index of the rich-text markup.
#pragma once

#include <map>
#include <string>

class CColorTable {
public:
    int m_nID = 0;
    std::string m_strColor;
};

class CColorTableMgr {
public:
    CColorTableMgr();
    ~CColorTableMgr();
    CColorTableMgr(const CColorTableMgr&) = delete;
    CColorTableMgr& operator=(const CColorTableMgr&) = delete;

    // Parses the text of a colour file into the table (which must be empty): two header lines,
    // then colour index, red, green and blue per line. Stops at the first repeated colour.
    void LoadFromMemory(const char* data, size_t size);
    // The record of a key, or null.
    const CColorTable* Find(const std::string& key) const;
    size_t Count() const { return m_Colors.size(); }

    // The key of a colour: each part written with at least three digits.
    static std::string MakeKey(int red, int green, int blue);

private:
    std::map<std::string, CColorTable*> m_Colors;
};

// The table, loaded from "Config/fontcolor.txt" on the first call.
CColorTableMgr* shareColorTableMgr();

// The colour index of an RGB key as three digits ("%03d"); "999" when the key is unknown.
std::string getColorID(std::string key);
