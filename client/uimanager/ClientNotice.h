// Client notices and message-box texts by id, and the shared UI table getters.
#pragma once

#include <functional>
#include <string>

#include "core/DBCFile.h"
#include "ui/UIDefine.h"

// Fills %s and %d of a GBK table text with the values, in order; empty on any format error.
// Text values are made markup-safe on the way in.
std::string FormatClientNotice(std::string text, SParam p1, SParam p2, SParam p3, SParam p4, SParam p5, SParam p6,
                               SParam p7, SParam p8, SParam p9, SParam p10);
// The filled text of a notice id (UTF-8); id 0 gives the first value's string as it is.
std::string GetClientNotice(int id, SParam p1 = SParam(), SParam p2 = SParam(), SParam p3 = SParam(),
                            SParam p4 = SParam(), SParam p5 = SParam(), SParam p6 = SParam(), SParam p7 = SParam(),
                            SParam p8 = SParam(), SParam p9 = SParam(), SParam p10 = SParam());
void ShowClientNotice(int id, SParam p1 = SParam(), SParam p2 = SParam(), SParam p3 = SParam(), SParam p4 = SParam(),
                      SParam p5 = SParam(), SParam p6 = SParam(), SParam p7 = SParam(), SParam p8 = SParam(),
                      SParam p9 = SParam(), SParam p10 = SParam());
void ShowClientNoticeNotCheckRepeat(int id, SParam p1 = SParam(), SParam p2 = SParam(), SParam p3 = SParam(),
                                    SParam p4 = SParam(), SParam p5 = SParam(), SParam p6 = SParam(),
                                    SParam p7 = SParam(), SParam p8 = SParam(), SParam p9 = SParam(),
                                    SParam p10 = SParam());
// A ready UTF-8 text as a notice.
void ShowClientNotice(std::string text);
void ShowClientNotice(const char* text);

// The row of a box id in the message-box table, or null (logged).
const DBC::FIELD* GetMsgBoxInfo(int boxId);
std::string GetMsgBoxDescrib(int boxId, SParam p1 = SParam(), SParam p2 = SParam(), SParam p3 = SParam(),
                             SParam p4 = SParam(), SParam p5 = SParam(), SParam p6 = SParam(), SParam p7 = SParam(),
                             SParam p8 = SParam(), SParam p9 = SParam(), SParam p10 = SParam());
// The box row's price, -1 without a row.
int GetMsgBoxPrice(int boxId);
// A text cell of the box's row (GBK), empty when missing.
std::string GetMsgBoxCell(int boxId, int column);

// Where finished notice texts go: (text, queue even when repeated). The default is the alert
// line; tests may capture them instead.
typedef std::function<void(const std::string&, bool)> ClientNoticeSink;
ClientNoticeSink SetClientNoticeSink(ClientNoticeSink sink);

// ---- table getters ----
std::string GetDescriptionString(int id);
std::string GetExpense(int id);
std::string GetSystemNotice(int id);
// A global tuning number; -1 when missing.
int GetParamByType(int id);
std::string GetUIPic(int id);
std::string GetCirclePic(int circle);
std::string GetSkillName(int id);
std::string GetQuestAwardIcon(int id);
std::string GetQuestAwardName(int id);
const DBC::FIELD* GetSceneCity(int sceneId);
const DBC::FIELD* GetVipInfo(int vipLevel);
const DBC::FIELD* GetQuestType(int id);
const DBC::FIELD* GetQuestTargetFormat(int id);
const DBC::FIELD* GetQuestAward(int id);
const DBC::FIELD* GetEquipLevel(int id);
const DBC::FIELD* GetOpenSystem(int id);

void AnalyseOpenSystemCondtion(int code, int& kind, int& value);
// Column 4 of the template of the item worn at a UI position; -1 when empty or without template.
int GetEquipItemID(int uiPos);
// The weapon model drawn on the hero with that body model; -1 for none.
int GetMySelfWeapon(int bodyModel);
// Whether the item's circle level can still be raised.
bool IsCanCircle(long long itemId);
int GetDefaultModel(int sex);
bool IsTrue(int value, int bit);
std::string GetStringJob(int job);
std::string GetStringSex(int sex);
struct CDateTime {
    int year;
    int month;
    int day;
};
void getDate(long long seconds, CDateTime& out);
int GetNumberOfDaysBetweenTwoDates(CDateTime a, CDateTime b);
std::string StringTrim(std::string text);
void RetainSkillTexture(int, int);
void ReleaseSkillTexture(int, int);
