#include "CCFontRegistry.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCUtf8.h"

NS_CC_BEGIN

static const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
static const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

static CCFontRegistry* s_registry = nullptr;
static std::mutex s_registryLock;

CCFontRegistry* CCFontRegistry::shared() {
    std::lock_guard<std::mutex> g(s_registryLock);
    if (!s_registry) s_registry = new CCFontRegistry();
    return s_registry;
}

void CCFontRegistry::purge() {
    std::lock_guard<std::mutex> g(s_registryLock);
    delete s_registry;
    s_registry = nullptr;
}

const char* CCFontRegistry::fallbackFontFile() {
    return kFallbackFont;
}

CCFontRegistry::CCFontRegistry() {
    if (TTF_WasInit() || TTF_Init() == 0)
        m_ttfReady = true;
    else
        CCLog("CCFontRegistry: TTF_Init failed: %s", TTF_GetError());
}

CCFontRegistry::~CCFontRegistry() {
    for (auto& kv : m_outlined)
        if (kv.second) TTF_CloseFont(kv.second);
    m_outlined.clear();
    for (auto& kv : m_fonts)
        if (kv.second) TTF_CloseFont(kv.second);
    m_fonts.clear();
}

static bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

static std::string lower(std::string s) {
    for (char& c : s) c = (char)tolower((unsigned char)c);
    return s;
}

// "fonts/Marker Felt.ttf" -> "marker felt".
static std::string faceName(const std::string& name) {
    std::string s = name;
    size_t slash = s.find_last_of('/');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    size_t dot = s.find_last_of('.');
    if (dot != std::string::npos && dot > 0) s = s.substr(0, dot);
    return lower(s);
}

static bool hasFontExtension(const std::string& name) {
    std::string l = lower(name);
    auto ends = [&](const char* e) {
        size_t n = strlen(e);
        return l.size() > n && l.compare(l.size() - n, n, e) == 0;
    };
    return ends(".ttf") || ends(".ttc") || ends(".otf");
}

// Families the client names, mapped onto the fonts every machine here has.
static std::string knownFamilyFile(const std::string& face) {
    bool bold = face.find("bold") != std::string::npos;
    bool italic = face.find("italic") != std::string::npos || face.find("oblique") != std::string::npos;
    static const char* sans[] = {"helvetica", "arial",  "marker felt", "verdana",    "thonburi",
                                 "trebuchet", "tahoma", "sans",        "dejavu sans"};
    static const char* mono[] = {"courier", "menlo", "monaco", "mono"};
    static const char* serif[] = {"times", "georgia", "serif", "palatino"};
    auto matches = [&](const char* const* list, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (face.compare(0, strlen(list[i]), list[i]) == 0) return true;
        return false;
    };
    std::string style = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
    if (matches(mono, sizeof(mono) / sizeof(mono[0])))
        return std::string(kDejaVuDir) + "DejaVuSansMono" + style + ".ttf";
    if (matches(serif, sizeof(serif) / sizeof(serif[0]))) {
        std::string s = bold && italic ? "-BoldItalic" : bold ? "-Bold" : italic ? "-Italic" : "";
        return std::string(kDejaVuDir) + "DejaVuSerif" + s + ".ttf";
    }
    if (matches(sans, sizeof(sans) / sizeof(sans[0])))
        return std::string(kDejaVuDir) + "DejaVuSans" + style + ".ttf";
    return std::string();
}

std::string CCFontRegistry::fileForNameLocked(const std::string& name) {
    if (hasFontExtension(name)) {
        std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
        if (fileExists(full)) return full;
    }
    std::string face = faceName(name);
    auto it = m_registered.find(face);
    if (it != m_registered.end() && fileExists(it->second)) return it->second;
    std::string known = knownFamilyFile(face);
    if (fileExists(known)) return known;
    return kFallbackFont;
}

std::string CCFontRegistry::fileForName(const std::string& name) {
    std::lock_guard<std::mutex> g(m_lock);
    return fileForNameLocked(name);
}

void CCFontRegistry::registerFont(const std::string& name, const std::string& file) {
    std::lock_guard<std::mutex> g(m_lock);
    m_registered[faceName(name)] = file;
}

TTF_Font* CCFontRegistry::openFont(const std::string& file, int size, int style) {
    if (!m_ttfReady) return nullptr;
    auto key = std::make_tuple(file, size, style);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), size, 0);
    if (!f)
        CCLog("CCFontRegistry: cannot open font '%s' at %d: %s", file.c_str(), size, TTF_GetError());
    else if (style)
        TTF_SetFontStyle(f, style);
    m_fonts[key] = f;  // a failure is remembered too, so it is logged once
    return f;
}

TTF_Font* CCFontRegistry::outlinedFont(TTF_Font* font, int outline) {
    auto key = std::make_pair(font, outline);
    auto it = m_outlined.find(key);
    if (it != m_outlined.end()) return it->second;
    TTF_Font* made = nullptr;
    for (auto& kv : m_fonts) {
        if (kv.second != font) continue;
        made = TTF_OpenFontIndex(std::get<0>(kv.first).c_str(), std::get<1>(kv.first), 0);
        if (made) {
            if (std::get<2>(kv.first)) TTF_SetFontStyle(made, std::get<2>(kv.first));
            TTF_SetFontOutline(made, outline);
        }
        break;
    }
    m_outlined[key] = made;
    return made;
}

// Strict UTF-8 decoding; false on malformed input.
static bool decodeUtf8(const char* s, std::vector<std::vector<uint32_t>>& lines) {
    lines.assign(1, std::vector<uint32_t>());
    const unsigned char* p = (const unsigned char*)s;
    while (*p) {
        uint32_t c = *p;
        int extra = 0;
        uint32_t min = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, c &= 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, c &= 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, c &= 0x07, min = 0x10000;
        } else {
            return false;
        }
        ++p;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
            c = (c << 6) | (*p & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back().push_back(c);
    }
    return true;
}

static std::string encodeUtf8(const uint32_t* cps, size_t n) {
    std::string out;
    out.reserve(n * 3);
    for (size_t i = 0; i < n; ++i) ccAppendUtf8(out, cps[i]);
    return out;
}

TTF_Font* CCFontRegistry::fontForText(const std::string& fontName, int size,
                                      const std::vector<std::vector<uint32_t>>& lines) {
    std::string file = fileForNameLocked(fontName);
    bool wantBold = faceName(fontName).find("bold") != std::string::npos;
    TTF_Font* primary = openFont(file, size, 0);
    if (file == kFallbackFont) {
        if (wantBold) primary = openFont(file, size, TTF_STYLE_BOLD);
        return primary;
    }
    bool covered = primary != nullptr;
    for (const auto& line : lines) {
        for (uint32_t c : line) {
            if (!covered) break;
            if (c < 0x20 || c == ' ') continue;
            if (!TTF_GlyphIsProvided32(primary, c)) covered = false;
        }
    }
    if (covered) return primary;
    // The whole text goes to the CJK font, so one string never mixes two faces.
    TTF_Font* fb = openFont(kFallbackFont, size, wantBold ? TTF_STYLE_BOLD : 0);
    return fb ? fb : primary;
}

static int lineWidth(TTF_Font* font, const std::string& utf8) {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

static bool isWordChar(uint32_t c) {
    return c < 0x2E80 && c != ' ' && c != '\t';
}

bool CCFontRegistry::layout(const char* text, const std::string& fontName, float fontSize, float wrapWidth,
                            Layout& out) {
    std::vector<std::vector<uint32_t>> paragraphs;
    if (!decodeUtf8(text, paragraphs)) return false;
    int size = std::max(1, (int)lroundf(fontSize));
    TTF_Font* font = fontForText(fontName, size, paragraphs);
    if (!font) return false;
    out.font = font;
    out.lineSkip = TTF_FontLineSkip(font);
    out.fontHeight = TTF_FontHeight(font);
    int maxW = wrapWidth > 0 ? (int)floorf(wrapWidth) : 0;
    for (const auto& para : paragraphs) {
        size_t start = 0, n = para.size();
        if (maxW <= 0 || n == 0) {
            out.lines.push_back(encodeUtf8(para.data(), n));
            continue;
        }
        while (start < n) {
            // The longest prefix that fits (at least one code point).
            size_t lo = 1, hi = n - start;
            if (lineWidth(font, encodeUtf8(&para[start], hi)) <= maxW) {
                lo = hi;
            } else {
                while (lo < hi) {
                    size_t mid = (lo + hi + 1) / 2;
                    if (lineWidth(font, encodeUtf8(&para[start], mid)) <= maxW)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
            }
            size_t take = lo, next = start + lo;
            if (next < n && isWordChar(para[next]) && isWordChar(para[next - 1])) {
                // Inside a Latin word: break at the last space of the line when there is one.
                for (size_t j = next - 1; j > start; --j) {
                    if (para[j] == ' ') {
                        take = j - start;
                        next = j + 1;
                        break;
                    }
                }
            } else if (next < n && para[next] == ' ') {
                ++next;  // the space at the break is not carried to the next line
            }
            out.lines.push_back(encodeUtf8(&para[start], take));
            start = next;
        }
    }
    out.textWidth = 0;
    for (const std::string& l : out.lines) {
        int w = lineWidth(font, l);
        out.widths.push_back(w);
        out.textWidth = std::max(out.textWidth, w);
    }
    out.textHeight = out.lines.empty() ? 0 : (int)(out.lines.size() - 1) * out.lineSkip + out.fontHeight;
    return true;
}

CCSize CCFontRegistry::measureText(const char* text, const std::string& fontName, float fontSize) {
    if (!text || !*text) return CCSizeZero;
    std::lock_guard<std::mutex> g(m_lock);
    Layout l;
    if (!layout(text, fontName, fontSize, 0, l)) return CCSizeZero;
    return CCSize((float)l.textWidth, (float)l.textHeight);
}

bool CCFontRegistry::renderText(const char* text, const std::string& fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlign,
                                CCVerticalTextAlignment vAlign, const ccColor3B& color,
                                std::vector<unsigned char>& rgba, int& width, int& height) {
    return renderTextOutlined(text, fontName, fontSize, dimensions, hAlign, vAlign, color, 0, color, rgba,
                              width, height);
}

// Draws a rendered line into the image at (x0, y0). `over` blends it over what is there; else a
// pixel is taken where it covers more than what is there (lines of one colour).
static void blitLine(SDL_Surface* s, std::vector<unsigned char>& rgba, int boxW, int boxH, int x0, int y0,
                     bool over) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= boxH) continue;
        const unsigned char* src = (const unsigned char*)c->pixels + (size_t)c->pitch * y;
        for (int x = 0; x < c->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= boxW) continue;
            const unsigned char* p = src + x * 4;
            unsigned char* d = &rgba[((size_t)dy * boxW + dx) * 4];
            if (!over) {
                if (p[3] > d[3]) memcpy(d, p, 4);
                continue;
            }
            int sa = p[3], da = d[3];
            if (sa == 0) continue;
            int oa = sa + da * (255 - sa) / 255;
            for (int k = 0; k < 3; ++k)
                d[k] = (unsigned char)((p[k] * sa + d[k] * da * (255 - sa) / 255) / (oa ? oa : 1));
            d[3] = (unsigned char)oa;
        }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
}

bool CCFontRegistry::renderTextOutlined(const char* text, const std::string& fontName, float fontSize,
                                        const CCSize& dimensions, CCTextAlignment hAlign,
                                        CCVerticalTextAlignment vAlign, const ccColor3B& color, int outline,
                                        const ccColor3B& outlineColor, std::vector<unsigned char>& rgba,
                                        int& width, int& height) {
    width = height = 0;
    rgba.clear();
    if (!text || !*text) return false;
    std::lock_guard<std::mutex> g(m_lock);
    Layout l;
    if (!layout(text, fontName, fontSize, dimensions.width, l)) {
        CCLog("CCFontRegistry: cannot lay out text (invalid UTF-8 or no font)");
        return false;
    }
    int boxW = dimensions.width > 0 ? (int)ceilf(dimensions.width) : l.textWidth;
    int boxH = dimensions.height > 0 ? (int)ceilf(dimensions.height) : l.textHeight;
    if (boxW <= 0 || boxH <= 0) return false;
    const int o = std::max(0, outline);
    const int imgW = boxW + 2 * o, imgH = boxH + 2 * o;
    rgba.assign((size_t)imgW * imgH * 4, 0);
    // Glyph colour with zero alpha where nothing is drawn keeps filtered edges from going dark.
    const ccColor3B& ground = o > 0 ? outlineColor : color;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = ground.r;
        rgba[i + 1] = ground.g;
        rgba[i + 2] = ground.b;
    }
    int top = vAlign == kCCVerticalTextAlignmentTop      ? 0
              : vAlign == kCCVerticalTextAlignmentBottom ? boxH - l.textHeight
                                                         : (boxH - l.textHeight) / 2;
    SDL_Color fg = {color.r, color.g, color.b, 255};
    SDL_Color edge = {outlineColor.r, outlineColor.g, outlineColor.b, 255};
    TTF_Font* edgeFont = o > 0 ? outlinedFont(l.font, o) : nullptr;
    for (int pass = edgeFont ? 0 : 1; pass < 2; ++pass) {
        // Pass 0 draws the outlines (glyphs grown by o on every side), pass 1 the text over them.
        for (size_t i = 0; i < l.lines.size(); ++i) {
            if (l.lines[i].empty()) continue;
            int x0 = hAlign == kCCTextAlignmentLeft    ? 0
                     : hAlign == kCCTextAlignmentRight ? boxW - l.widths[i]
                                                       : (boxW - l.widths[i]) / 2;
            int y0 = top + (int)i * l.lineSkip;
            SDL_Surface* s = TTF_RenderUTF8_Blended(pass == 0 ? edgeFont : l.font, l.lines[i].c_str(),
                                                    pass == 0 ? edge : fg);
            if (!s) continue;
            // An outlined glyph starts o earlier than the plain one, which sits o into the image.
            blitLine(s, rgba, imgW, imgH, pass == 0 ? x0 : x0 + o, pass == 0 ? y0 : y0 + o,
                     pass == 1 && edgeFont);
        }
    }
    width = imgW;
    height = imgH;
    return true;
}

NS_CC_END
