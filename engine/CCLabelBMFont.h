// A label drawn with a bitmap font: an AngelCode text .fnt file (info, common, page, char and
// kerning lines) and its page image. UTF-8 text, line breaks, optional wrapping width and
// per-line alignment; all glyphs go out as one batch of quads.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CCNode.h"

NS_CC_BEGIN

class CCTexture2D;

enum {
    kCCLabelAutomaticWidth = -1,
};

struct ccBMFontDef {
    unsigned int charID = 0;
    CCRect rect;  // in the page image, pixels
    short xOffset = 0, yOffset = 0, xAdvance = 0;
};

// One parsed .fnt file; shared by every label that uses it.
class CCBMFontConfiguration : public CCObject {
public:
    // Null, with a log line, when the file is missing or malformed.
    static CCBMFontConfiguration* create(const char* fntFile);
    bool initWithFNTfile(const char* fntFile);

    const ccBMFontDef* fontDef(unsigned int charID) const;
    int kerningAmount(unsigned int first, unsigned int second) const;
    int getCommonHeight() const { return m_nCommonHeight; }
    const std::string& getAtlasName() const { return m_sAtlasName; }
    size_t charCount() const { return m_fontDefs.size(); }

private:
    bool parse(const std::string& text, const std::string& fntFile);
    std::map<unsigned int, ccBMFontDef> m_fontDefs;
    std::map<std::pair<unsigned int, unsigned int>, int> m_kerning;
    int m_nCommonHeight = 0;
    std::string m_sAtlasName;
};

// The cached configuration of a file (parsed on first use).
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
void FNTConfigRemoveCache();

class CCLabelBMFont : public CCNodeRGBA, public CCLabelProtocol, public CCBlendProtocol {
public:
    CCLabelBMFont();
    ~CCLabelBMFont() override;
    // width > 0 wraps lines at that width (at spaces where there are any); the alignment places
    // each line inside the label's width.
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width = kCCLabelAutomaticWidth,
                                 CCTextAlignment alignment = kCCTextAlignmentLeft,
                                 CCPoint imageOffset = CCPointZero);
    static CCLabelBMFont* create();
    bool init() override;
    bool initWithString(const char* str, const char* fntFile, float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = kCCTextAlignmentLeft, CCPoint imageOffset = CCPointZero);
    static void purgeCachedData() { FNTConfigRemoveCache(); }

    void setString(const char* label) override;
    const char* getString() override { return m_sString.c_str(); }
    void setAlignment(CCTextAlignment alignment);
    void setWidth(float width);
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return m_sFntFile.c_str(); }
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
    CCTexture2D* getTexture() const { return m_pTexture; }

    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }

    void draw() override;

protected:
    void updateLabel();

    std::string m_sString;
    std::string m_sFntFile;
    CCBMFontConfiguration* m_pConfiguration = nullptr;  // retained
    CCTexture2D* m_pTexture = nullptr;                  // retained
    float m_fWidth = kCCLabelAutomaticWidth;
    CCTextAlignment m_eAlignment = kCCTextAlignmentLeft;
    bool m_bLineBreakWithoutSpaces = false;
    CCPoint m_tImageOffset;
    ccBlendFunc m_tBlendFunc = kCCBlendFuncNormal;
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
};

NS_CC_END
