#include "Common.h"

#include <iconv.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCCommon.h"
#include "DBCFile.h"
#include "GameProcedure.h"
#include "res/DataBaseSystem.h"
#include "uimanager/UIObjectManager.h"

// ---------------------------------------------------------------- text

namespace {

// One converter per thread: an iconv descriptor carries shift state, so threads must not share one.
struct GbkConverter {
    iconv_t cd;
    GbkConverter() : cd(iconv_open("utf-8", "GBK")) {}
    ~GbkConverter() {
        if (cd != (iconv_t)-1) iconv_close(cd);
    }
};

const size_t kMaxGbkInput = 10240;

}  // namespace

std::string GBKToUtf8(std::string text) {
    thread_local GbkConverter conv;
    if (conv.cd == (iconv_t)-1) return std::string();
    size_t n = text.size();
    if (n >= kMaxGbkInput) return std::string();
    if (n == 0) return std::string();
    // Each GBK byte becomes at most 4 UTF-8 bytes; the area stays far below the old 40,960.
    std::string out(4 * n, '\0');
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    char* in = &text[0];
    size_t inLeft = n;
    char* dst = &out[0];
    size_t outLeft = out.size();
    if (iconv(conv.cd, &in, &inLeft, &dst, &outLeft) == (size_t)-1) return std::string();
    if (iconv(conv.cd, nullptr, nullptr, &dst, &outLeft) == (size_t)-1) return std::string();
    out.resize(out.size() - outLeft);
    // The old output area was read as a zero-terminated text.
    size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    return out;
}

std::string UTF8ToGBK(std::string& text) { return text; }

static std::string PadFront(std::string s, int width, char fill) {
    if (width > 0 && (int)s.size() < width) s.insert(s.begin(), (size_t)(width - (int)s.size()), fill);
    return s;
}

std::string tostring(int value, int width, char fill) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", value);
    return PadFront(buf, width, fill);
}

std::string tostring(long long value, int width, char fill) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%lld", value);
    return PadFront(buf, width, fill);
}

std::string FormatIntNum(int value, int width, char fill) { return tostring(value, width, fill); }

std::string tofstring(float value, int) {
    char buf[64];
    snprintf(buf, sizeof(buf), "%.2f", value);
    return buf;
}

long long _atol(const char* text) { return text ? strtoll(text, nullptr, 10) : 0; }

void split(std::string text, std::vector<std::string>& out, std::string separator) {
    if (separator.empty()) {
        // No separator to cut at: the whole text is the one piece.
        if (!text.empty()) out.push_back(text);
        return;
    }
    text += separator;
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        size_t p = text.find(separator, i);
        if (p == std::string::npos) break;
        if (p > i) out.push_back(text.substr(i, p - i));
        i = p + separator.size();
    }
}

int QJU_ConvertStringToVector(const char* text, std::vector<std::string>& out, const char* delimiter,
                              bool oneOf, bool ignoreEmpty) {
    out.clear();
    if (!text || !*text) return 0;
    std::string s(text);
    std::string delim(delimiter ? delimiter : "");
    auto findBoundary = [&](size_t from) -> size_t {
        if (delim.empty()) return std::string::npos;
        return oneOf ? s.find_first_of(delim, from) : s.find(delim, from);
    };
    size_t step = oneOf ? 1 : delim.size();
    size_t start = 0;
    for (;;) {
        size_t b = findBoundary(start);
        size_t end = b == std::string::npos ? s.size() : b;
        if (!(end == start && ignoreEmpty)) out.push_back(s.substr(start, end - start));
        if (b == std::string::npos) break;
        start = b + step;
    }
    return (int)out.size();
}

void Int2Short(int value, short& high, short& low) {
    high = (short)(value >> 16);
    low = (short)(value & 0xFFFF);
}

void Int2BYTE(int value, unsigned char& b0, unsigned char& b1, unsigned char& b2, unsigned char& b3) {
    unsigned int v = (unsigned int)value;
    b0 = (unsigned char)(v >> 24);
    b1 = (unsigned char)(v >> 16);
    b2 = (unsigned char)(v >> 8);
    b3 = (unsigned char)v;
}

int IsSyncLoadForm() { return 0; }

// ---------------------------------------------------------------- geometry

namespace {
const double kTwoPi = 6.283185307;
const double kPi = 3.1415926535;
const double kSector16 = 0.3926990816875;
const double kSector32 = 0.19634954084375;

// The heading reduced into [0, 2pi); NaN stays NaN.
double ReduceHeading(float heading) {
    double h = heading;
    double k = std::trunc(h / kTwoPi);
    double r = h - k * kTwoPi;
    if (r < 0) r += kTwoPi;
    return r;
}
}  // namespace

float fVector3::length() const { return std::sqrt(x * x + y * y + z * z); }

float fVector3::normalise(float aLength) {
    float len = length();
    if (len > 1e-08f) {
        float f = aLength / len;
        x *= f;
        y *= f;
        z *= f;
    }
    return len;
}

float GetPointDistance(short x1, short y1, short x2, short y2) {
    // Summed in 64 bits: two squares of 16-bit differences overflow a 32-bit int.
    long long dx = (long long)x1 - x2, dy = (long long)y1 - y2;
    return std::sqrt((float)(dx * dx + dy * dy));
}

float QJU_GetDist(const fVector2& a, const fVector2& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float QJU_GetYAngle(const fVector2& a, const fVector2& b) {
    float d = QJU_GetDist(a, b);
    if (!(d > 0)) return 0;
    double u = ((double)a.y - (double)b.y) / d;
    if (u > 1) return 0;
    if (u < -1) return (float)kPi;
    if (u > -1e-9 && u < 1e-9) return b.x > a.x ? 1.5707964f : -1.5707964f;
    double h = std::acos(u);
    return b.x >= a.x ? (float)h : (float)(kTwoPi - h);
}

int GetFaceDirQuadrant(float heading) {
    if (heading == INVALID_HEADING) return -1;
    double r = ReduceHeading(heading);
    if (std::isnan(r)) return 0;
    const double B = kSector16;
    if (r < B || r >= 15 * B) return 0;
    for (int k = 1; k <= 7; ++k)
        if (r >= (2 * k - 1) * B && r < (2 * k + 1) * B) return k;
    return 0;
}

int GetEffectDirQuadrant(float heading) {
    if (heading == INVALID_HEADING) return -1;
    double r = ReduceHeading(heading);
    if (std::isnan(r)) return 0;
    const double C = kSector32;
    if (r < C || r >= 31 * C) return 0;
    for (int j = 1; j <= 15; ++j)
        if (r > (2 * j - 1) * C && r <= (2 * j + 1) * C) return (j % 2 == 0) ? j / 2 : 16 - (j + 1) / 2;
    return 0;
}

float GetRotationByDir(int effectDirection) {
    static const float kRotation[16] = {90,   135,   180,   225,   270,   315,   0,     45,
                                        67.5, 22.5,  337.5, 292.5, 247.5, 202.5, 157.5, 112.5};
    if (effectDirection < 0 || effectDirection > 15) return 0;
    return kRotation[effectDirection];
}

// ---------------------------------------------------------------- items

static inline bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

int IsEquipProp(int type) { return In(type, 1, 13) || In(type, 49, 54); }
int IsSellEquip(int type) { return In(type, 1, 10); }
int IsQuestProp(int type) { return type == 101; }
int IsFunctionProp(int type) { return type == 102; }
int IsMedicaments(int type) { return type == 103 || type == 104; }
int IsSlowMedicaments(int type) { return type == 103; }
int IsFastMedicaments(int type) { return type == 104; }
int IsHunStone(int type) { return type == 105; }
int IsStoneProp(int type) { return type == 107; }
int IsShowAttribute(int id) { return !(id == 499 || id == 500 || id == 630); }
int IsSkillBook(int id) {
    return In(id, 424, 450) || In(id, 705, 719) || In(id, 1411, 1425) || In(id, 1745, 1753);
}
int IsBall(int id) { return In(id, 280, 283); }
int IsMagicStone(int id) { return In(id, 1503, 1508); }
int IsSuiPian(int id) { return id == 680 || id == 681; }
int IsXunZhang(int id) { return In(id, 692, 701); }
int IsDefineItem(int id) { return In(id, 273, 275) || id == 277 || id == 278 || id == 1172; }
int IsUse(int id) {
    return id == 370 || In(id, 387, 394) || In(id, 399, 410) || id == 497 || In(id, 1772, 1775) ||
           id == 1962 || id == 1963;
}
int IsExpItem(int id) { return In(id, 332, 334) || In(id, 1048, 1050) || id == 1107; }

long long GetEquipEffectKey(long long packed) { return packed / 100000000LL; }
long long GetEquipEffectValue(long long packed) { return packed % 100000000LL; }

const char* GetEquipEffectName(int key) {
    // GBK names of the equipment attributes 11 to 31.
    static const char* const kNames[21] = {
        "\xc9\xfa\xc3\xfc\x2b",                  // life
        "\xd7\xee\xb4\xf3\xc9\xfa\xc3\xfc\x2b",  // max life
        "\xc4\xa7\xb7\xa8\x2b",                  // mana
        "\xd7\xee\xb4\xf3\xc4\xa7\xb7\xa8\x2b",  // max mana
        "\xb8\xf9\xb9\xc7\x2b",
        "\xce\xf2\xd0\xd4\x2b",
        "\xcc\xe5\xc6\xc7\x2b",
        "\xc9\xed\xb7\xa8\x2b",
        "\xce\xef\xc0\xed\xb9\xa5\xbb\xf7\x2b",  // physical attack
        "\xce\xef\xc0\xed\xb7\xc0\xd3\xf9\x2b",  // physical defence
        "\xc4\xa7\xb7\xa8\xb9\xa5\xbb\xf7\x2b",  // magic attack
        "\xc4\xa7\xb7\xa8\xb7\xc0\xd3\xf9\x2b",  // magic defence
        "\xb1\xf9\xb9\xa5\x2b",
        "\xb1\xf9\xbf\xb9\x2b",
        "\xbb\xf0\xb9\xa5\x2b",
        "\xbb\xf0\xbf\xb9\x2b",
        "\xb6\xbe\xb9\xa5\x2b",
        "\xb6\xbe\xbf\xb9\x2b",
        "\xc3\xfc\xd6\xd0\x2b",  // hit
        "\xc9\xc1\xb1\xdc\x2b",  // dodge
        "\xb1\xa9\xbb\xf7\x2b",  // critical
    };
    if (key >= 11 && key <= 31) return kNames[key - 11];
    return "\xc3\xbb\xd3\xd0\xb8\xc4\xca\xf4\xd0\xd4\xb5\xc4\xc3\xfb\xb3\xc6";
}

BAG_TYPE GetBagTypeByUIPos(int uiPos) {
    if (uiPos < 197) return BAG_TYPE_BAG;
    if (uiPos <= 217) return BAG_TYPE_EQUIP;
    if (uiPos <= 400) return BAG_TYPE_WAREHOUSE;
    if (uiPos == 9999) return BAG_TYPE_SPECIAL;
    return BAG_TYPE_INVALID;
}

// ---------------------------------------------------------------- notices

bool SysNoticeText(const char* text, int value1, int value2, std::string& out) {
    out.clear();
    if (!text) return false;
    size_t len = strlen(text);
    if (len == 0 || len > 511) return false;
    int percents = 0;
    bool allInts = true;
    for (size_t i = 0; i < len; ++i) {
        if (text[i] != '%') continue;
        ++percents;
        if (i + 1 >= len || text[i + 1] != 'd') allInts = false;
    }
    if (percents > 2) return false;
    if (!allInts) {
        // A table text is never a format: show it as it stands when its placeholders are not ours.
        out.assign(text, len);
        return true;
    }
    const int values[2] = {value1, value2};
    int used = 0;
    for (size_t i = 0; i < len; ++i) {
        if (text[i] == '%') {
            out += std::to_string(values[used++]);
            ++i;
        } else {
            out += text[i];
        }
    }
    if (out.size() > 511) out.resize(511);
    return true;
}

void ShowSysNotice(int tableId, int rowId, int value1, int value2) {
    const DBC::FIELD* row = nullptr;
    if (CGameProcedure::s_pDataBaseSystem) {
        CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(tableId);
        if (table) row = table->Search_Index_EQU(rowId);
    }
    if (!row) {
        cocos2d::CCLog("read table[%d] failed", tableId);
        return;
    }
    std::string text;
    if (!SysNoticeText(row[1].pString, value1, value2, text)) return;
    ShowClientNotice(GBKToUtf8(text));
}
