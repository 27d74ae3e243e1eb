// Shared helpers of the whole client: text conversion and formatting, splitting, headings and
// directions, item predicates, packed equipment effects and system notices.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "CCGeometry.h"
#include "net/CJson.h"

struct fVector2 {
    float x = 0, y = 0;
    fVector2() = default;
    fVector2(float ax, float ay) : x(ax), y(ay) {}
};

struct fVector3 {
    float x = 0, y = 0, z = 0;
    fVector3() = default;
    fVector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    float length() const;
    // Scales the vector to the given length; returns the length it had before.
    float normalise(float aLength = 1.0f);
};

enum BAG_TYPE {
    BAG_TYPE_INVALID = -1,
    BAG_TYPE_BAG = 0,
    BAG_TYPE_EQUIP = 1,
    BAG_TYPE_WAREHOUSE = 2,
    BAG_TYPE_SPECIAL = 4,
};

// The heading that means "no direction".
const float INVALID_HEADING = 100000000.0f;

// ---- text ----
// GBK to UTF-8; empty on any failure. Safe to call from any thread.
std::string GBKToUtf8(std::string text);
// Game texts stay GBK on this side; returns its argument unchanged.
std::string UTF8ToGBK(std::string& text);
std::string tostring(int value, int width = 0, char fill = ' ');
std::string tostring(long long value, int width = 0, char fill = ' ');
std::string FormatIntNum(int value, int width, char fill);
std::string tofstring(float value, int unused = 0);
long long _atol(const char* text);
// Appends the non-empty pieces between separators.
void split(std::string text, std::vector<std::string>& out, std::string separator);
// Clears out, splits at the delimiter text (oneOf false) or at any of its characters (oneOf true).
int QJU_ConvertStringToVector(const char* text, std::vector<std::string>& out, const char* delimiter,
                              bool oneOf = true, bool ignoreEmpty = true);
void Int2Short(int value, short& high, short& low);
void Int2BYTE(int value, unsigned char& b0, unsigned char& b1, unsigned char& b2, unsigned char& b3);
int IsSyncLoadForm();

// ---- geometry ----
float GetPointDistance(short x1, short y1, short x2, short y2);
float QJU_GetDist(const fVector2& a, const fVector2& b);
// Heading from a to b: 0 toward smaller y, growing through greater x.
float QJU_GetYAngle(const fVector2& a, const fVector2& b);
int GetFaceDirQuadrant(float heading);
int GetEffectDirQuadrant(float heading);
float GetRotationByDir(int effectDirection);

// ---- items ----
int IsEquipProp(int type);
int IsSellEquip(int type);
int IsQuestProp(int type);
int IsFunctionProp(int type);
int IsMedicaments(int type);
int IsSlowMedicaments(int type);
int IsFastMedicaments(int type);
int IsHunStone(int type);
int IsStoneProp(int type);
int IsShowAttribute(int templateId);
int IsSkillBook(int templateId);
int IsBall(int templateId);
int IsMagicStone(int templateId);
int IsSuiPian(int templateId);
int IsXunZhang(int templateId);
int IsDefineItem(int templateId);
int IsUse(int templateId);
int IsExpItem(int templateId);
long long GetEquipEffectKey(long long packed);
long long GetEquipEffectValue(long long packed);
const char* GetEquipEffectName(int key);
BAG_TYPE GetBagTypeByUIPos(int uiPos);

// ---- notices ----
// Shows the text of a table row as a client notice, with up to two values.
void ShowSysNotice(int tableId, int rowId, int value1 = 0, int value2 = 0);
// The text ShowSysNotice shows for a GBK table text (still GBK): the values go into "%d"
// placeholders by position; any other placeholder leaves the text as it is. False when
// nothing is to be shown.
bool SysNoticeText(const char* text, int value1, int value2, std::string& out);

// ---- constants of the common header (each file has its own copy) ----
static const std::string strServersVersion = "V_Develop";
static const std::string strUpdatePackageName = "cocos2dx_update_temp_package.zip";
static const std::string strDefaultFontName = "Helvetica-Bold";
static const char* const szQualityColor[5] = {"000", "003", "002", "", ""};
// Item quality names and type captions, GBK.
static const char* const szQualityName[5] = {
    "\xc6\xd5\xcd\xa8\xce\xef\xc6\xb7", "\xb1\xa6\xb9\xf3\xce\xef\xc6\xb7",
    "\xcf\xa1\xd3\xd0\xce\xef\xc6\xb7", "", ""};
static const char* const szItemTypeName[117] = {
    "\xc0\xe0\xd0\xcd\x3a\xc6\xe4\xcb\xfc", "\xc0\xe0\xd0\xcd\x3a\xcf\xee\xc1\xb4",
    "\xc0\xe0\xd0\xcd\x3a\xd1\xab\xd5\xc2", "\xc0\xe0\xd0\xcd\x3a\xca\xd6\xef\xed",
    "\xc0\xe0\xd0\xcd\x3a\xca\xd6\xef\xed", "\xc0\xe0\xd0\xcd\x3a\xbd\xe4\xd6\xb8",
    "\xc0\xe0\xd0\xcd\x3a\xbd\xe4\xd6\xb8", "\xc0\xe0\xd0\xcd\x3a\xd2\xc2\xb7\xfe",
    "\xc0\xe0\xd0\xcd\x3a\xce\xe4\xc6\xf7", "\xc0\xe0\xd0\xcd\x3a\xd2\xa9\xcb\xae",
    "\xc0\xe0\xd0\xcd\x3a\xd2\xa9\xcb\xae", "\xc0\xe0\xd0\xcd\x3a\xb1\xa6\xca\xaf",
    "\xc0\xe0\xd0\xcd\x3a\xbc\xbc\xc4\xdc\xca\xe9", "\xc0\xe0\xd0\xcd\x3a\xbb\xd8\xb3\xc7\xbe\xed",
    "\xc0\xe0\xd0\xcd\x3a\xc0\xf1\xb0\xfc",
    // the remaining 102 captions are empty
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", ""};
static const std::string strVoiceNotSupported = GBKToUtf8(
    "\x49\x4f\x53\xd4\xdd\xb2\xbb\xd6\xa7\xb3\xd6\xd3\xef\xd2\xf4\xb9\xa6\xc4\xdc\xa3\xac\xb8\xf8"
    "\xc4\xfa\xb4\xf8\xc0\xb4\xb5\xc4\xb2\xbb\xb1\xe3\xa3\xac\xbe\xb4\xc7\xeb\xc1\xc2\xbd\xe2");
static CJSON json;
static std::list<int> dummylist;
static const cocos2d::CCPoint g_ZeroPoint(0, 0);
static const cocos2d::CCSize g_ZeroSize(0, 0);
static const cocos2d::CCRect g_ZeroRect(0, 0, 0, 0);
