#include "CCLabelBMFont.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>

#include "CCCommon.h"
#include "CCCreate.h"
#include "CCFileUtils.h"
#include "CCRenderer.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

NS_CC_BEGIN

namespace {

// key=value pairs of one .fnt line; values may be quoted and hold blanks.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        if (i >= n || line[i] != '=') continue;  // a bare word (the line's tag)
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) close = n;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t start = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(start, i - start);
        }
        out[key] = value;
    }
    return out;
}

// A whole number within [lo, hi]; anything else (absent, not a number, out of range) is false,
// so nothing is narrowed into another value.
bool intField(const std::map<std::string, std::string>& f, const char* key, int& out, long lo = INT_MIN,
              long hi = INT_MAX) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = strtol(it->second.c_str(), &end, 10);
    if (!end || *end || errno == ERANGE || v < lo || v > hi) return false;
    out = (int)v;
    return true;
}

// Whether the key is there at all (to tell "absent" from "out of range").
bool hasField(const std::map<std::string, std::string>& f, const char* key) {
    return f.find(key) != f.end();
}

const long kMaxCodePoint = 0x10FFFF;

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<unsigned int> codePoints(const std::string& s) {
    std::vector<unsigned int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        unsigned int cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::map<std::string, CCBMFontConfiguration*>& configCache() {
    static std::map<std::string, CCBMFontConfiguration*> cache;
    return cache;
}

}  // namespace

// --- configuration ---

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile) {
    CCBMFontConfiguration* c = new CCBMFontConfiguration();
    return ccAutoreleased(c, c->initWithFNTfile(fntFile));
}

bool CCBMFontConfiguration::initWithFNTfile(const char* fntFile) {
    if (!fntFile || !*fntFile) {
        CCLog("CCLabelBMFont: no font file");
        return false;
    }
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(fntFile, "rb", &size);
    if (!data) {
        CCLog("CCLabelBMFont: cannot read %s", fntFile);
        return false;
    }
    std::string text((const char*)data, size);
    delete[] data;
    if (text.compare(0, 3, "BMF") == 0) {
        CCLog("CCLabelBMFont: %s is a binary font file; only text files are read", fntFile);
        return false;
    }
    return parse(text, fntFile);
}

bool CCBMFontConfiguration::parse(const std::string& text, const std::string& fntFile) {
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile.c_str());
    size_t slash = full.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        size_t tagEnd = line.find_first_of(" \t\r", start);
        std::string tag =
            line.substr(start, tagEnd == std::string::npos ? std::string::npos : tagEnd - start);
        std::map<std::string, std::string> f = fields(line.substr(start));
        if (tag == "common") {
            int pages = 1;
            if (!intField(f, "lineHeight", m_nCommonHeight) || m_nCommonHeight <= 0) {
                CCLog("CCLabelBMFont: %s line %d: no usable lineHeight", fntFile.c_str(), lineNo);
                return false;
            }
            if (intField(f, "pages", pages) && pages > 1)
                CCLog("CCLabelBMFont: %s has %d pages; only the first is drawn", fntFile.c_str(), pages);
            haveCommon = true;
        } else if (tag == "page") {
            int id = 0;
            intField(f, "id", id);
            auto file = f.find("file");
            if (file == f.end() || file->second.empty()) {
                CCLog("CCLabelBMFont: %s line %d: page without a file", fntFile.c_str(), lineNo);
                return false;
            }
            if (id == 0) m_sAtlasName = dir + file->second;
        } else if (tag == "char") {
            int id, x, y, w, h, xo = 0, yo = 0, xa = 0;
            if (!intField(f, "id", id, 0, kMaxCodePoint)) {
                CCLog("CCLabelBMFont: %s line %d: char id '%s' is not a Unicode code point; line skipped",
                      fntFile.c_str(), lineNo, hasField(f, "id") ? f["id"].c_str() : "");
                continue;
            }
            if (!intField(f, "x", x) || !intField(f, "y", y) || !intField(f, "width", w, 0) ||
                !intField(f, "height", h, 0)) {
                CCLog("CCLabelBMFont: %s line %d: bad char line skipped", fntFile.c_str(), lineNo);
                continue;
            }
            // Offsets and advance are kept as shorts: a value that does not fit is refused, never cut.
            bool fits = true;
            for (auto field : {std::make_pair("xoffset", &xo), std::make_pair("yoffset", &yo),
                               std::make_pair("xadvance", &xa)})
                if (hasField(f, field.first) && !intField(f, field.first, *field.second, SHRT_MIN, SHRT_MAX))
                    fits = false;
            if (!fits) {
                CCLog("CCLabelBMFont: %s line %d: offset or advance of char %d out of range; line skipped",
                      fntFile.c_str(), lineNo, id);
                continue;
            }
            ccBMFontDef def;
            def.charID = (unsigned int)id;
            def.rect = CCRect((float)x, (float)y, (float)w, (float)h);
            def.xOffset = (short)xo, def.yOffset = (short)yo, def.xAdvance = (short)xa;
            m_fontDefs[def.charID] = def;
        } else if (tag == "kerning") {
            int first, second, amount;
            if (intField(f, "first", first, 0, kMaxCodePoint) && intField(f, "second", second, 0, kMaxCodePoint) &&
                intField(f, "amount", amount, SHRT_MIN, SHRT_MAX))
                m_kerning[std::make_pair((unsigned int)first, (unsigned int)second)] = amount;
            else
                CCLog("CCLabelBMFont: %s line %d: bad kerning line skipped", fntFile.c_str(), lineNo);
        }
        // info, chars and kernings lines carry nothing the label needs.
    }
    if (!haveCommon) {
        CCLog("CCLabelBMFont: %s has no common line", fntFile.c_str());
        return false;
    }
    if (m_sAtlasName.empty()) {
        CCLog("CCLabelBMFont: %s has no page 0", fntFile.c_str());
        return false;
    }
    if (m_fontDefs.empty()) {
        CCLog("CCLabelBMFont: %s has no characters", fntFile.c_str());
        return false;
    }
    return true;
}

const ccBMFontDef* CCBMFontConfiguration::fontDef(unsigned int charID) const {
    auto it = m_fontDefs.find(charID);
    return it == m_fontDefs.end() ? nullptr : &it->second;
}

int CCBMFontConfiguration::kerningAmount(unsigned int first, unsigned int second) const {
    auto it = m_kerning.find(std::make_pair(first, second));
    return it == m_kerning.end() ? 0 : it->second;
}

CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile) {
    if (!fntFile) return nullptr;
    auto& cache = configCache();
    auto it = cache.find(fntFile);
    if (it != cache.end()) return it->second;
    CCBMFontConfiguration* c = CCBMFontConfiguration::create(fntFile);
    if (c) {
        c->retain();
        cache[fntFile] = c;
    }
    return c;
}

void FNTConfigRemoveCache() {
    for (auto& kv : configCache()) kv.second->release();
    configCache().clear();
}

// --- label ---

CCLabelBMFont::CCLabelBMFont() {}

CCLabelBMFont::~CCLabelBMFont() {
    CC_SAFE_RELEASE(m_pConfiguration);
    CC_SAFE_RELEASE(m_pTexture);
}

CCLabelBMFont* CCLabelBMFont::create() {
    CCLabelBMFont* l = new CCLabelBMFont();
    return ccAutoreleased(l, l->init());
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     CCTextAlignment alignment, CCPoint imageOffset) {
    CCLabelBMFont* l = new CCLabelBMFont();
    return ccAutoreleased(l, l->initWithString(str, fntFile, width, alignment, imageOffset));
}

bool CCLabelBMFont::init() {
    if (!CCNodeRGBA::init()) return false;
    setAnchorPoint(ccp(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile, float width,
                                   CCTextAlignment alignment, CCPoint imageOffset) {
    CCBMFontConfiguration* config = FNTConfigLoadFile(fntFile);
    if (!config) return false;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(config->getAtlasName().c_str());
    if (!texture) {
        CCLog("CCLabelBMFont: %s: cannot load the page image %s", fntFile, config->getAtlasName().c_str());
        return false;
    }
    if (!init()) return false;
    config->retain();
    m_pConfiguration = config;
    texture->retain();
    m_pTexture = texture;
    m_sFntFile = fntFile;
    m_fWidth = width;
    m_eAlignment = alignment;
    m_tImageOffset = imageOffset;
    setString(str ? str : "");
    return true;
}

void CCLabelBMFont::setString(const char* label) {
    m_sString = label ? label : "";
    updateLabel();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
    m_eAlignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width) {
    m_fWidth = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

void CCLabelBMFont::setFntFile(const char* fntFile) {
    CCBMFontConfiguration* config = FNTConfigLoadFile(fntFile);
    if (!config) return;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(config->getAtlasName().c_str());
    if (!texture) return;
    config->retain();
    CC_SAFE_RELEASE(m_pConfiguration);
    m_pConfiguration = config;
    texture->retain();
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    m_sFntFile = fntFile;
    updateLabel();
}

void CCLabelBMFont::updateLabel() {
    m_quads.clear();
    if (!m_pConfiguration || !m_pTexture) return;
    const CCBMFontConfiguration& cfg = *m_pConfiguration;
    std::vector<unsigned int> chars = codePoints(m_sString);

    // Break into lines: hard breaks, then the wrapping width (at the last space when there is one).
    struct Glyph {
        unsigned int c;
        float x;  // pen position before the glyph, kerning included
    };
    std::vector<std::vector<Glyph>> lines(1);
    std::vector<float> lineWidths(1, 0);
    float penX = 0;
    unsigned int prev = 0;
    bool wrap = m_fWidth > 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        unsigned int c = chars[i];
        if (c == '\n') {
            lines.emplace_back();
            lineWidths.push_back(0);
            penX = 0, prev = 0;
            continue;
        }
        const ccBMFontDef* def = cfg.fontDef(c);
        if (!def) continue;  // a character the font lacks takes no room
        int kern = prev ? cfg.kerningAmount(prev, c) : 0;
        float advance = (float)def->xAdvance + kern;
        if (wrap && penX > 0 && penX + advance > m_fWidth && c != ' ') {
            std::vector<Glyph>& line = lines.back();
            // Move the word after the last space to a new line, unless told to break anywhere.
            size_t cut = line.size();
            if (!m_bLineBreakWithoutSpaces) {
                for (size_t k = line.size(); k > 0; --k)
                    if (line[k - 1].c == ' ') {
                        cut = k;
                        break;
                    }
                if (cut == line.size() || cut == 0) cut = line.size();
            }
            std::vector<Glyph> moved(line.begin() + cut, line.end());
            line.erase(line.begin() + cut, line.end());
            float shift = moved.empty() ? penX : moved.front().x;
            lines.emplace_back();
            lineWidths.push_back(0);
            for (Glyph g : moved) {
                g.x -= shift;
                lines.back().push_back(g);
            }
            penX -= shift;
            kern = 0;
            advance = (float)def->xAdvance;
        }
        lines.back().push_back({c, penX + kern});
        penX += advance;
        prev = c;
    }
    // Line widths: the pen's end, trailing blanks excluded.
    float longest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        float w = 0;
        for (const Glyph& g : lines[l]) {
            if (g.c == ' ') continue;
            const ccBMFontDef* def = cfg.fontDef(g.c);
            w = std::max(w, g.x + def->xAdvance);
        }
        lineWidths[l] = w;
        longest = std::max(longest, w);
    }
    float lineHeight = (float)cfg.getCommonHeight();
    float labelWidth = wrap ? m_fWidth : longest;
    setContentSize(CCSize(labelWidth, lineHeight * lines.size()));

    float texW = (float)m_pTexture->getPixelsWide(), texH = (float)m_pTexture->getPixelsHigh();
    if (texW <= 0 || texH <= 0) return;
    ccColor4B color = {255, 255, 255, 255};
    // A glyph whose rectangle leaves its page cannot be drawn (the renderer takes no texture
    // coordinates outside the page); it alone is dropped, once logged, and the rest still draws.
    std::set<unsigned int> outside;
    for (size_t l = 0; l < lines.size(); ++l) {
        float lineTop = lineHeight * (lines.size() - l);  // y of the line's top
        float shift = 0;
        if (m_eAlignment == kCCTextAlignmentCenter) shift = (labelWidth - lineWidths[l]) / 2;
        if (m_eAlignment == kCCTextAlignmentRight) shift = labelWidth - lineWidths[l];
        for (const Glyph& g : lines[l]) {
            const ccBMFontDef* def = cfg.fontDef(g.c);
            if (def->rect.size.width <= 0 || def->rect.size.height <= 0) continue;
            CCRect r = def->rect;
            r.origin = r.origin + m_tImageOffset;
            if (!(r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= texW &&
                  r.origin.y + r.size.height <= texH)) {
                if (outside.insert(g.c).second)
                    CCLog("CCLabelBMFont: %s: glyph %u lies outside its %gx%g page; not drawn", m_sFntFile.c_str(),
                          g.c, texW, texH);
                continue;
            }
            float x0 = shift + g.x + def->xOffset, x1 = x0 + r.size.width;
            float y1 = lineTop - def->yOffset, y0 = y1 - r.size.height;
            float u0 = r.origin.x / texW, u1 = (r.origin.x + r.size.width) / texW;
            float v0 = r.origin.y / texH, v1 = (r.origin.y + r.size.height) / texH;
            ccV3F_C4B_T2F_Quad q;
            q.tl = {{x0, y1, 0}, color, {u0, v0}};
            q.bl = {{x0, y0, 0}, color, {u0, v1}};
            q.tr = {{x1, y1, 0}, color, {u1, v0}};
            q.br = {{x1, y0, 0}, color, {u1, v1}};
            m_quads.push_back(q);
        }
    }
}

void CCLabelBMFont::draw() {
    if (m_quads.empty() || !m_pTexture || _displayedOpacity == 0) return;
    SDL_Texture* t = m_pTexture->getSDLTexture();
    if (!t) return;
    ccColor4B c = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    for (ccV3F_C4B_T2F_Quad& q : m_quads) q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = c;
    CCRenderer::sharedRenderer()->drawQuads(t, m_quads.data(), (int)m_quads.size(), m_tBlendFunc);
}

NS_CC_END
