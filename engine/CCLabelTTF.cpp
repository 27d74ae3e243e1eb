#include "CCLabelTTF.h"

#include "CCCommon.h"
#include "CCCreate.h"
#include "CCTexture2D.h"

NS_CC_BEGIN

CCLabelTTF::CCLabelTTF() {}

CCLabelTTF::~CCLabelTTF() {}

CCLabelTTF* CCLabelTTF::create() {
    CCLabelTTF* l = new CCLabelTTF();
    return ccAutoreleased(l, l->init());
}

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize) {
    return create(text, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment,
                               CCVerticalTextAlignment vAlignment) {
    CCLabelTTF* l = new CCLabelTTF();
    return ccAutoreleased(l, l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment));
}

bool CCLabelTTF::init() {
    return initWithString("", "Helvetica", 12);
}

bool CCLabelTTF::initWithString(const char* text, const char* fontName, float fontSize) {
    return initWithString(text, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment) {
    return initWithString(text, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCVerticalTextAlignment vAlignment) {
    if (!CCSprite::init()) return false;
    m_pFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_string.clear();
    setString(text ? text : "");
    return true;
}

void CCLabelTTF::setString(const char* text) {
    std::string s = text ? text : "";
    if (s == m_string && m_pobTexture) return;
    m_string = s;
    updateTexture();
}

void CCLabelTTF::setFontName(const char* fontName) {
    std::string n = fontName ? fontName : "";
    if (n == m_pFontName) return;
    m_pFontName = n;
    updateTexture();
}

void CCLabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fFontSize) return;
    m_fFontSize = fontSize;
    updateTexture();
}

void CCLabelTTF::setDimensions(const CCSize& dim) {
    if (dim.equals(m_tDimensions)) return;
    m_tDimensions = dim;
    updateTexture();
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    updateTexture();
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    updateTexture();
}

void CCLabelTTF::setFontFillColor(const ccColor3B& color, bool update) {
    if (ccc3BEqual(color, m_textFillColor)) return;
    m_textFillColor = color;
    if (update) updateTexture();
}

bool CCLabelTTF::updateTexture() {
    if (m_string.empty()) {
        setTexture(nullptr);
        setTextureRect(CCRectZero);
        return false;
    }
    CCTexture2D* tex = new CCTexture2D();
    if (!tex->initWithString(m_string.c_str(), m_pFontName.c_str(), m_fFontSize, m_tDimensions, m_hAlignment,
                             m_vAlignment, m_textFillColor)) {
        tex->release();
        CCLog("CCLabelTTF: cannot render '%s' in '%s'", m_string.c_str(), m_pFontName.c_str());
        setTexture(nullptr);
        setTextureRect(CCRectZero);
        return false;
    }
    setTexture(tex);
    tex->release();
    CCSize s = tex->getContentSize();
    setTextureRect(CCRect(0, 0, s.width, s.height));
    return true;
}

NS_CC_END
