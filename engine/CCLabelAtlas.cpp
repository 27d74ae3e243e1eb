#include "CCLabelAtlas.h"

#include "CCCommon.h"
#include "CCCreate.h"
#include "CCDictionary.h"
#include "CCFileUtils.h"
#include "CCRenderer.h"
#include "CCString.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

NS_CC_BEGIN

CCLabelAtlas::CCLabelAtlas() {}

CCLabelAtlas::~CCLabelAtlas() {
    CC_SAFE_RELEASE(m_pTexture);
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
    CCLabelAtlas* label = new CCLabelAtlas();
    return ccAutoreleased(label, label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap));
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* fntFile) {
    CCLabelAtlas* label = new CCLabelAtlas();
    return ccAutoreleased(label, label->initWithString(string, fntFile));
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    CCTexture2D* texture =
        charMapFile ? CCTextureCache::sharedTextureCache()->addImage(charMapFile) : nullptr;
    if (!texture) {
        CCLog("CCLabelAtlas: no character map %s", charMapFile ? charMapFile : "(null)");
        return false;
    }
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    if (!texture || itemWidth == 0 || itemHeight == 0) {
        CCLog("CCLabelAtlas: no texture or an empty cell size");
        return false;
    }
    if (!CCNodeRGBA::init()) return false;
    m_uItemWidth = itemWidth, m_uItemHeight = itemHeight, m_uMapStartChar = startCharMap;
    setTexture(texture);
    setString(string ? string : "");
    return true;
}

bool CCLabelAtlas::initWithString(const char* string, const char* fntFile) {
    if (!fntFile || !*fntFile) {
        CCLog("CCLabelAtlas: no configuration file");
        return false;
    }
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(fntFile);
    if (!dict) {
        CCLog("CCLabelAtlas: cannot read the configuration %s", fntFile);
        return false;
    }
    const char* keys[] = {"textureFilename", "itemWidth", "itemHeight", "firstChar"};
    for (const char* key : keys) {
        if (!dict->objectForKey(key)) {
            CCLog("CCLabelAtlas: %s has no \"%s\"", fntFile, key);
            return false;
        }
    }
    int version = dict->objectForKey("version") ? dict->valueForKey("version")->intValue() : 1;
    if (version != 1) {
        CCLog("CCLabelAtlas: %s is of version %d, only 1 is read", fntFile, version);
        return false;
    }
    // The texture lies next to the configuration.
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    size_t slash = full.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    std::string texturePath = dir + dict->valueForKey("textureFilename")->getCString();
    int w = dict->valueForKey("itemWidth")->intValue();
    int h = dict->valueForKey("itemHeight")->intValue();
    int first = dict->valueForKey("firstChar")->intValue();
    if (w <= 0 || h <= 0 || first < 0) {
        CCLog("CCLabelAtlas: %s has a bad cell size or first character", fntFile);
        return false;
    }
    return initWithString(string, texturePath.c_str(), (unsigned int)w, (unsigned int)h, (unsigned int)first);
}

void CCLabelAtlas::setTexture(CCTexture2D* texture) {
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    updateAtlasValues();
}

void CCLabelAtlas::setString(const char* label) {
    m_sString = label ? label : "";
    setContentSize(CCSize((float)(m_sString.size() * m_uItemWidth), (float)m_uItemHeight));
    updateAtlasValues();
}

void CCLabelAtlas::updateAtlasValues() {
    m_quads.clear();
    if (!m_pTexture || m_uItemWidth == 0 || m_uItemHeight == 0) return;
    float texW = (float)m_pTexture->getPixelsWide(), texH = (float)m_pTexture->getPixelsHigh();
    unsigned int perRow = (unsigned int)(texW / m_uItemWidth);
    unsigned int rows = (unsigned int)(texH / m_uItemHeight);
    if (perRow == 0 || rows == 0) return;
    for (size_t i = 0; i < m_sString.size(); ++i) {
        int cell = (int)(unsigned char)m_sString[i] - (int)m_uMapStartChar;
        // Characters outside the map leave their cell empty.
        if (cell < 0 || (unsigned int)cell >= perRow * rows) continue;
        float left = (cell % perRow) * m_uItemWidth / texW;
        float top = (cell / perRow) * m_uItemHeight / texH;
        float right = left + m_uItemWidth / texW;
        float bottom = top + m_uItemHeight / texH;
        float x0 = (float)(i * m_uItemWidth), x1 = x0 + m_uItemWidth, y1 = (float)m_uItemHeight;
        ccV3F_C4B_T2F_Quad q;
        q.tl = {{x0, y1, 0}, {255, 255, 255, 255}, {left, top}};
        q.bl = {{x0, 0, 0}, {255, 255, 255, 255}, {left, bottom}};
        q.tr = {{x1, y1, 0}, {255, 255, 255, 255}, {right, top}};
        q.br = {{x1, 0, 0}, {255, 255, 255, 255}, {right, bottom}};
        m_quads.push_back(q);
    }
    updateQuadColors();
}

void CCLabelAtlas::updateQuadColors() {
    ccColor4B c = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    for (ccV3F_C4B_T2F_Quad& q : m_quads) q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = c;
}

void CCLabelAtlas::draw() {
    if (m_quads.empty() || !m_pTexture || _displayedOpacity == 0) return;
    SDL_Texture* t = m_pTexture->getSDLTexture();
    if (!t) return;
    updateQuadColors();  // colour and opacity may have changed by any path
    CCRenderer::sharedRenderer()->drawQuads(t, m_quads.data(), (int)m_quads.size(), m_tBlendFunc);
}

NS_CC_END
