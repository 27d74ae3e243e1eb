// The one place that turns font names into font files and lays text out. Labels and the
// text-measuring call both go through it, so what is measured is what is drawn.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "CCGeometry.h"
#include "ccTypes.h"

typedef struct _TTF_Font TTF_Font;

NS_CC_BEGIN

class CCFontRegistry {
public:
    static CCFontRegistry* shared();
    // Closes every cached font.
    static void purge();

    // The CJK font every name falls back to.
    static const char* fallbackFontFile();

    // The font file for a name: a font file the file utilities find, a registered name, a known
    // family ("Helvetica", "Arial", "Marker Felt", ... with "-Bold" variants), else the fallback.
    // Directory and extension are dropped before names are compared (case-insensitively).
    std::string fileForName(const std::string& name);
    // Maps a name to a font file (a form's own font, for example).
    void registerFont(const std::string& name, const std::string& file);

    // Size of the text laid out without wrapping (lines split at '\n'). Zero for null or
    // invalid UTF-8.
    CCSize measureText(const char* text, const std::string& fontName, float fontSize);

    // Renders the text as RGBA pixels in the colour (alpha from the glyph coverage). With
    // dimensions.width > 0 lines wrap at that width by code point (at a space inside Latin words);
    // a zero dimension fits the text. False for empty or invalid text.
    bool renderText(const char* text, const std::string& fontName, float fontSize, const CCSize& dimensions,
                    CCTextAlignment hAlign, CCVerticalTextAlignment vAlign, const ccColor3B& color,
                    std::vector<unsigned char>& rgba, int& width, int& height);
    // The same with an outline `outline` pixels wide in outlineColor under the glyphs. The image
    // is 2 * outline larger each way than renderText's, the text inset by outline.
    bool renderTextOutlined(const char* text, const std::string& fontName, float fontSize,
                            const CCSize& dimensions, CCTextAlignment hAlign, CCVerticalTextAlignment vAlign,
                            const ccColor3B& color, int outline, const ccColor3B& outlineColor,
                            std::vector<unsigned char>& rgba, int& width, int& height);

private:
    CCFontRegistry();
    ~CCFontRegistry();

    struct Layout {
        TTF_Font* font = nullptr;
        std::vector<std::string> lines;
        std::vector<int> widths;
        int lineSkip = 0;
        int fontHeight = 0;
        int textWidth = 0;
        int textHeight = 0;
    };
    // Caller holds m_lock.
    bool layout(const char* text, const std::string& fontName, float fontSize, float wrapWidth, Layout& out);
    TTF_Font* openFont(const std::string& file, int size, int style);
    // The same face as an open font, drawing outlines of that width; kept open so its glyph
    // cache lives on (switching one font's outline on and off would flush it every time).
    TTF_Font* outlinedFont(TTF_Font* font, int outline);
    TTF_Font* fontForText(const std::string& fontName, int size,
                          const std::vector<std::vector<uint32_t>>& lines);
    std::string fileForNameLocked(const std::string& name);

    std::mutex m_lock;
    std::map<std::string, std::string> m_registered;  // lower-case face name -> file
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;
    std::map<std::pair<TTF_Font*, int>, TTF_Font*> m_outlined;
    bool m_ttfReady = false;
};

NS_CC_END
