// A label drawn from a character atlas: a texture of equal cells, one per character code from a
// first character on, row by row. All characters go out as one batch of quads.
#pragma once

#include <string>
#include <vector>

#include "CCNode.h"

NS_CC_BEGIN

class CCTexture2D;

class CCLabelAtlas : public CCNodeRGBA, public CCTextureProtocol, public CCLabelProtocol {
public:
    CCLabelAtlas();
    ~CCLabelAtlas() override;
    // Cells of itemWidth x itemHeight in charMapFile; the first cell is character startCharMap.
    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    // The same read from a property list: "textureFilename" (next to the list), "itemWidth",
    // "itemHeight", "firstChar". Null, with a log line, when the file or a key is missing.
    static CCLabelAtlas* create(const char* string, const char* fntFile);
    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, const char* fntFile);

    void setString(const char* label) override;
    const char* getString() override { return m_sString.c_str(); }

    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }

    void draw() override;

    unsigned int getItemWidth() const { return m_uItemWidth; }
    unsigned int getItemHeight() const { return m_uItemHeight; }
    unsigned int getStartChar() const { return m_uMapStartChar; }

protected:
    void updateAtlasValues();
    void updateQuadColors();

    std::string m_sString;
    CCTexture2D* m_pTexture = nullptr;  // retained
    ccBlendFunc m_tBlendFunc = kCCBlendFuncNormal;
    unsigned int m_uItemWidth = 0, m_uItemHeight = 0, m_uMapStartChar = 0;
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
};

NS_CC_END
