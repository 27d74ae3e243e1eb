#include "ClientNotice.h"

#include <ctime>

#include "CCCommon.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "res/DataBaseSystem.h"
#include "screens/notice/AlertState.h"
#include "screens/notice/SystemNoticeState.h"

namespace {

CDataBase* Table(int id) {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(id) : nullptr;
}

const DBC::FIELD* Row(int tableId, int key) {
    CDataBase* table = Table(tableId);
    return table ? table->Search_Index_EQU(key) : nullptr;
}

// A cell of the given kind, or null when the table's column is of another kind.
const DBC::FIELD* Cell(int tableId, int key, int column, int type) {
    CDataBase* table = Table(tableId);
    if (!table || column >= table->GetFieldsNum() || table->GetDBCFile()->GetFieldType(column) != type) return nullptr;
    const DBC::FIELD* row = table->Search_Index_EQU(key);
    return row ? &row[column] : nullptr;
}

std::string TextCell(int tableId, int key, int column) {
    const DBC::FIELD* cell = Cell(tableId, key, column, DBC::T_STRING);
    return cell && cell->pString ? std::string(cell->pString) : std::string();
}

// Every finished notice goes to the alert line.
ClientNoticeSink& Sink() {
    static ClientNoticeSink sink = [](const std::string& text, bool repeatAllowed) {
        AlertState()->ShowNoteInfo(text, repeatAllowed);
    };
    return sink;
}

void Show(int id, bool noRepeatCheck, const SParam (&v)[10]) {
    const std::string text = GetClientNotice(id, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    if (text.empty()) return;
    if (Sink()) Sink()(text, noRepeatCheck);
}

}  // namespace

std::string FormatClientNotice(std::string text, SParam p1, SParam p2, SParam p3, SParam p4, SParam p5, SParam p6,
                               SParam p7, SParam p8, SParam p9, SParam p10) {
    if (text.empty()) return std::string();
    const SParam values[10] = {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10};
    const std::string utf8 = GBKToUtf8(text);
    std::string out;
    int used = 0;
    for (size_t i = 0; i < utf8.size();) {
        if (utf8[i] != '%') {
            out += utf8[i++];
            continue;
        }
        if (used >= 10 || i + 1 >= utf8.size()) return std::string();
        const SParam& value = values[used];
        const char kind = utf8[i + 1];
        if (kind == 's' && value.GetType() == SPARAM_STRING) {
            // Names and other values must not open colour runs, links or pictures of their own.
            out += EscapeMarkup(value.stdString());
        } else if (kind == 'd' && value.GetType() == SPARAM_INT) {
            out += std::to_string(value.GetInt());
        } else if (kind == 'd' && value.GetType() == SPARAM_INT64) {
            out += std::to_string(value.GetInt64());
        } else if (kind == 's' || kind == 'd') {
            cocos2d::CCLog("FormatClientNotice出现格式化不匹配的错误，%s", utf8.c_str());
            return std::string();
        } else {
            cocos2d::CCLog("FormatClientNotice出现未知的格式化，%s", utf8.c_str());
            return std::string();
        }
        ++used;
        i += 2;
    }
    return out;
}

std::string GetClientNotice(int id, SParam p1, SParam p2, SParam p3, SParam p4, SParam p5, SParam p6, SParam p7,
                            SParam p8, SParam p9, SParam p10) {
    if (id == 0) return p1.GetType() == SPARAM_STRING ? p1.stdString() : std::string();
    const std::string text = TextCell(5229, id, 1);
    if (text.empty()) return std::string();
    return FormatClientNotice(text, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10);
}

void ShowClientNotice(int id, SParam p1, SParam p2, SParam p3, SParam p4, SParam p5, SParam p6, SParam p7, SParam p8,
                      SParam p9, SParam p10) {
    Show(id, false, {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10});
}

void ShowClientNoticeNotCheckRepeat(int id, SParam p1, SParam p2, SParam p3, SParam p4, SParam p5, SParam p6,
                                    SParam p7, SParam p8, SParam p9, SParam p10) {
    Show(id, true, {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10});
}

void ShowClientNotice(std::string text) { ShowClientNotice(0, SParam(text)); }

void ShowClientNotice(const char* text) { ShowClientNotice(std::string(text ? text : "")); }

ClientNoticeSink SetClientNoticeSink(ClientNoticeSink sink) {
    ClientNoticeSink old = Sink();
    Sink() = std::move(sink);
    return old;
}

const DBC::FIELD* GetMsgBoxInfo(int boxId) {
    CDataBase* table = Table(5222);
    if (!table) {
        cocos2d::CCLog("Read MsgInfo.txt fail");
        return nullptr;
    }
    const DBC::FIELD* row = table->Search_Index_EQU(boxId);
    if (!row) cocos2d::CCLog("Not find msg box ,the box id %d", boxId);
    return row;
}

std::string GetMsgBoxCell(int boxId, int column) { return TextCell(5222, boxId, column); }

std::string GetMsgBoxDescrib(int boxId, SParam p1, SParam p2, SParam p3, SParam p4, SParam p5, SParam p6, SParam p7,
                             SParam p8, SParam p9, SParam p10) {
    if (!GetMsgBoxInfo(boxId)) return std::string();
    const std::string text = TextCell(5222, boxId, 6);
    if (text.empty() || text == "NULL") return std::string();
    return FormatClientNotice(text, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10);
}

int GetMsgBoxPrice(int boxId) {
    if (!Row(5222, boxId)) return -1;
    const DBC::FIELD* cell = Cell(5222, boxId, 11, DBC::T_INT);
    return cell ? cell->iValue : -1;
}

std::string GetDescriptionString(int id) {
    CDataBase* table = Table(5150);
    if (!table || id < 0 || id > table->GetRecordsNum()) return std::string();
    return TextCell(5150, id, 2);
}

std::string GetExpense(int id) { return TextCell(5203, id, 1); }
std::string GetSystemNotice(int id) { return TextCell(5202, id, 1); }

int GetParamByType(int id) {
    const DBC::FIELD* cell = Cell(5242, id, 1, DBC::T_INT);
    return cell ? cell->iValue : -1;
}

std::string GetUIPic(int id) { return TextCell(5251, id, 1); }

std::string GetCirclePic(int circle) {
    if (circle < 1 || circle > GetParamByType(30)) return std::string();
    return GetUIPic(43000 + circle);
}

std::string GetSkillName(int id) { return TextCell(5029, id, 1); }
std::string GetQuestAwardIcon(int id) { return TextCell(5092, id, 1); }
std::string GetQuestAwardName(int id) { return TextCell(5092, id, 2); }

const DBC::FIELD* GetSceneCity(int sceneId) {
    CDataBase* table = Table(701);
    if (!table) return nullptr;
    // Callers read the map file name as a text in column 2; a table laid out otherwise is not used.
    if (table->GetFieldsNum() < 21 || table->GetDBCFile()->GetFieldType(2) != DBC::T_STRING) {
        cocos2d::CCLog("scene_city.txt: columns do not fit");
        return nullptr;
    }
    return table->Search_Index_EQU(sceneId);
}

const DBC::FIELD* GetVipInfo(int vipLevel) { return Row(5183, vipLevel < 0 ? 1 : vipLevel + 1); }
const DBC::FIELD* GetQuestType(int id) { return Row(609, id); }
const DBC::FIELD* GetQuestTargetFormat(int id) { return Row(5243, id); }
const DBC::FIELD* GetQuestAward(int id) { return Row(5092, id); }
const DBC::FIELD* GetEquipLevel(int id) { return Row(5245, id); }
const DBC::FIELD* GetOpenSystem(int id) { return Row(5132, id); }

void AnalyseOpenSystemCondtion(int code, int& kind, int& value) {
    if (code >= 10001 && code <= 19999) {
        kind = 1;
        value = code % 10000;
    } else if (code >= 20001) {
        kind = 2;
        value = code % 20000;
    }
}

int GetDefaultModel(int sex) { return sex == 0 ? 10000 : 10001; }

bool IsTrue(int value, int bit) {
    if (bit < 0 || bit > 31) return false;
    return ((unsigned)value >> bit) & 1u;
}

std::string GetStringJob(int job) {
    switch (job) {
        case 1: return GBKToUtf8("\xD5\xBD\xCA\xBF");
        case 2: return GBKToUtf8("\xB7\xA8\xCA\xA6");
        case 3: return GBKToUtf8("\xB5\xC0\xCA\xBF");
        default: return std::string();
    }
}

std::string GetStringSex(int sex) { return GBKToUtf8(sex ? "\xC5\xAE" : "\xC4\xD0"); }

void getDate(long long seconds, CDateTime& out) {
    const time_t t = (time_t)seconds;
    struct tm local = {};
    localtime_r(&t, &local);
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
}

namespace {

bool Leap(int y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); }

int MonthDays(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}

int DaysBeforeMonth(int y, int m) {
    int n = 0;
    for (int i = 1; i < m && i <= 12; ++i) n += MonthDays(y, i);
    return n;
}

}  // namespace

int GetNumberOfDaysBetweenTwoDates(CDateTime a, CDateTime b) {
    const bool later = a.year != b.year ? a.year > b.year : a.month != b.month ? a.month > b.month : a.day > b.day;
    if (later) std::swap(a, b);
    int days = (b.day - a.day) - DaysBeforeMonth(a.year, a.month) + DaysBeforeMonth(b.year, b.month);
    for (int y = a.year; y < b.year; ++y) days += Leap(y) ? 366 : 365;
    return days;
}

std::string StringTrim(std::string text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

void RetainSkillTexture(int, int) {}
void ReleaseSkillTexture(int, int) {}
