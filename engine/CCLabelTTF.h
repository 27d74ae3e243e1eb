// A text label: UTF-8 text rendered with SDL2_ttf into a texture of white glyphs (or the fill
// colour), shown as a sprite so setColor and setOpacity tint it.
#pragma once

#include <string>

#include "CCSprite.h"

NS_CC_BEGIN

class CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    CCLabelTTF();
    ~CCLabelTTF() override;

    static CCLabelTTF* create();
    static CCLabelTTF* create(const char* text, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* text, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* text, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment,
                              CCVerticalTextAlignment vAlignment);

    bool init() override;
    bool initWithString(const char* text, const char* fontName, float fontSize);
    bool initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    void setString(const char* text) override;
    const char* getString() override { return m_string.c_str(); }

    const char* getFontName() const { return m_pFontName.c_str(); }
    void setFontName(const char* fontName);
    float getFontSize() const { return m_fFontSize; }
    void setFontSize(float fontSize);
    // 0 x 0 fits the text; a width wraps lines at that width; a height clips.
    const CCSize& getDimensions() const { return m_tDimensions; }
    void setDimensions(const CCSize& dim);
    CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment alignment);
    // The glyph colour baked into the texture (white by default); setColor tints on top.
    void setFontFillColor(const ccColor3B& color, bool update = true);
    const ccColor3B& getFontFillColor() const { return m_textFillColor; }

protected:
    // Renders the text into a new texture and shows it; an empty text shows nothing.
    bool updateTexture();

    std::string m_string;
    std::string m_pFontName;
    float m_fFontSize = 12;
    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
    ccColor3B m_textFillColor = {255, 255, 255};
};

NS_CC_END
