#include "CCLabelTTFStroke.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "CCCommon.h"
#include "CCFontRegistry.h"
#include "CCSpriteBatchNode.h"
#include "CCTexture2D.h"

USING_NS_CC;

// ---------------------------------------------------------------- CCLabelTTFStroke

CCLabelTTFStroke::CCLabelTTFStroke() {}

CCLabelTTFStroke::~CCLabelTTFStroke() {}

CCLabelTTFStroke* CCLabelTTFStroke::create(const char* text, const char* fontName, float fontSize,
                                           const ccColor3B& color, const CCSize& dimensions, float strokeSize,
                                           const ccColor3B& strokeColor, CCTextAlignment hAlign,
                                           CCVerticalTextAlignment vAlign) {
    CCLabelTTFStroke* label = new CCLabelTTFStroke();
    if (label->initWithStrokeString(text, fontName, fontSize, color, dimensions, strokeSize, strokeColor,
                                    hAlign, vAlign)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool CCLabelTTFStroke::initWithStrokeString(const char* text, const char* fontName, float fontSize,
                                            const ccColor3B& color, const CCSize& dimensions,
                                            float strokeSize, const ccColor3B& strokeColor,
                                            CCTextAlignment hAlign, CCVerticalTextAlignment vAlign) {
    m_StrokeColor = strokeColor;
    // The outline is rendered once, below, when the colour is known.
    m_StrokeSize = 0;
    if (!CCLabelTTF::initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign)) return false;
    m_StrokeSize = strokeSize;
    setColor(color);
    if (m_StrokeSize > 0) updateStroke();
    return true;
}

void CCLabelTTFStroke::setString(const char* text) {
    CCLabelTTF::setString(text);
    if (m_StrokeSize > 0) updateStroke();
}

void CCLabelTTFStroke::setFontColor(const ccColor3B& color) {
    if (ccc3BEqual(color, getColor())) return;
    setColor(color);
    if (m_StrokeSize > 0) updateStroke();
}

bool CCLabelTTFStroke::updateStroke() {
    if (m_StrokeSprite) {
        removeChild(m_StrokeSprite, true);
        m_StrokeSprite = nullptr;
    }
    if (m_string.empty()) return false;
    // The font draws outlines in whole pixels.
    int outline = std::max(1, (int)lroundf(m_StrokeSize));
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    if (!CCFontRegistry::shared()->renderTextOutlined(m_string.c_str(), m_pFontName, m_fFontSize,
                                                      m_tDimensions, m_hAlignment, m_vAlignment, getColor(),
                                                      outline, m_StrokeColor, rgba, w, h)) {
        CCLog("CCLabelTTFStroke: no outline for '%s'", m_string.c_str());
        return false;
    }
    CCTexture2D* tex = new CCTexture2D();
    if (!tex->initWithData(rgba.data(), kCCTexture2DPixelFormat_RGBA8888, (unsigned)w, (unsigned)h,
                           CCSize((float)w, (float)h))) {
        tex->release();
        return false;
    }
    tex->setAliasTexParameters();
    m_StrokeSprite = CCSprite::createWithTexture(tex);
    tex->release();
    if (!m_StrokeSprite) return false;
    m_StrokeSprite->setAnchorPoint(CCPoint(0, 0));
    m_StrokeSprite->setPosition(CCPoint(0, 0));
    addChild(m_StrokeSprite);
    ++m_nRenders;
    return true;
}

// ---------------------------------------------------------------- CCLabelTTFStrokeEx

CCLabelTTFStrokeEx::CCLabelTTFStrokeEx() {}

CCLabelTTFStrokeEx::~CCLabelTTFStrokeEx() {}

CCLabelTTFStrokeEx* CCLabelTTFStrokeEx::createWithBatchNode(
    const char* text, const char* fontName, float fontSize, const ccColor3B& color, const CCSize& dimensions,
    float strokeSize, const ccColor3B& strokeColor, CCTextAlignment hAlign, CCVerticalTextAlignment vAlign) {
    CCLabelTTFStrokeEx* label = new CCLabelTTFStrokeEx();
    if (label->initWithStrokeStringBatchNode(text, fontName, fontSize, color, dimensions, strokeSize,
                                             strokeColor, hAlign, vAlign)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool CCLabelTTFStrokeEx::initWithStrokeStringBatchNode(const char* text, const char* fontName, float fontSize,
                                                       const ccColor3B& color, const CCSize& dimensions,
                                                       float strokeSize, const ccColor3B& strokeColor,
                                                       CCTextAlignment hAlign,
                                                       CCVerticalTextAlignment vAlign) {
    m_StrokeSize = strokeSize;
    m_StrokeColor = strokeColor;
    if (!CCSprite::init()) return false;
    m_tDimensions = dimensions;
    m_hAlignment = hAlign;
    m_vAlignment = vAlign;
    m_pFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    setString(text);
    setColor(color);
    return true;
}

std::string CCLabelTTFStrokeEx::batchKey() const {
    char size[32];
    snprintf(size, sizeof(size), "%g", m_fFontSize);
    return m_string + '\x1f' + m_pFontName + '\x1f' + size;
}

void CCLabelTTFStrokeEx::setString(const char* text) {
    std::string s = text ? text : "";
    if (s == m_string) return;
    m_string = s;
    updateTextureEx();
}

void CCLabelTTFStrokeEx::setHorizontalAlignment(CCTextAlignment alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    if (!m_string.empty()) updateTextureEx();
}

void CCLabelTTFStrokeEx::setVerticalAlignment(CCVerticalTextAlignment alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    if (!m_string.empty()) updateTextureEx();
}

void CCLabelTTFStrokeEx::setFontColor(const ccColor3B& color) {
    if (!ccc3BEqual(color, getColor())) setColor(color);
}

bool CCLabelTTFStrokeEx::updateTextureEx() {
    if (m_string.empty()) return false;
    CStringBatchNodeMgr* mgr = StringBatchNodeMgr();
    const std::string key = batchKey();
    CCSpriteBatchNode* node = mgr->GetBatchNodeByString(key);
    if (!node) {
        CCTexture2D* tex = new CCTexture2D();
        if (!tex->initWithString(m_string.c_str(), m_pFontName.c_str(), m_fFontSize, m_tDimensions,
                                 m_hAlignment, m_vAlignment)) {
            tex->release();
            CCLog("CCLabelTTFStrokeEx: cannot render '%s'", m_string.c_str());
            return false;
        }
        node = CCSpriteBatchNode::createWithTexture(tex, 29);
        tex->release();
        if (!node || !mgr->AddBatchNodeByString(key, node)) return false;
    }
    CCTexture2D* tex = node->getTexture();
    if (getParent() != node) {
        // Leaving the old node may drop its last reference to us.
        retain();
        if (getParent()) removeFromParentAndCleanup(false);
        setTexture(tex);
        setTextureRect(CCRect(0, 0, tex->getContentSize().width, tex->getContentSize().height));
        node->addChild(this);
        release();
    }
    return true;
}

// ---------------------------------------------------------------- CStringBatchNodeMgr

CStringBatchNodeMgr::~CStringBatchNodeMgr() {
    for (auto& kv : m_mapBatchNode) kv.second->release();
}

CCSpriteBatchNode* CStringBatchNodeMgr::GetBatchNodeByString(std::string key) {
    if (key.empty()) return nullptr;
    auto it = m_mapBatchNode.find(key);
    return it == m_mapBatchNode.end() ? nullptr : it->second;
}

int CStringBatchNodeMgr::AddBatchNodeByString(std::string key, CCSpriteBatchNode* node) {
    if (key.empty() || !node || m_mapBatchNode.count(key)) return 0;
    node->retain();
    m_mapBatchNode[key] = node;
    return 1;
}

CStringBatchNodeMgr* StringBatchNodeMgr() {
    // Kept for the whole run: its nodes are engine objects that must not go at exit.
    static CStringBatchNodeMgr* s_mgr = new CStringBatchNodeMgr();
    return s_mgr;
}
