#include "OpenSystem.h"

#include "CCCommon.h"
#include "CCEGLView.h"
#include "ClientNotice.h"
#include "core/GameProcedure.h"
#include "res/DataBaseSystem.h"

namespace {

const int kOpenSystemTable = 5132;
const int kColLastDay = 8;
const int kColCode = 9;
const int kColClosed = 10;
const int kColCircle = 12;

// Rows are read up to the circle column; a table that is too narrow or not numeric there is bad data.
bool OpenTableUsable() {
    CDataBase* table =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kOpenSystemTable) : nullptr;
    if (!table) return false;
    if (table->GetFieldsNum() <= kColCircle) {
        cocos2d::CCLog("OpenSystem.txt has %d columns, %d needed", table->GetFieldsNum(), kColCircle + 1);
        return false;
    }
    for (int c : {kColLastDay, kColCode, kColClosed, kColCircle})
        if (table->GetDBCFile()->GetFieldType(c) != DBC::T_INT) {
            cocos2d::CCLog("OpenSystem.txt column %d is not a number", c);
            return false;
        }
    return true;
}

}  // namespace

bool IsAlreadyOpenSystem(const DBC::FIELD* row, bool exact, int value, const OpenSystemFacts& facts) {
    if (!row || !OpenTableUsable()) return false;
    if (row[kColClosed].iValue < 0) return false;
    const int code = row[kColCode].iValue, lastDay = row[kColLastDay].iValue;
    const int needCircle = row[kColCircle].iValue;
    const bool dayLimit = lastDay >= 0;
    if (code < 0 && !dayLimit) return true;
    if (code >= 10001 && code <= 19999) {
        const int needLevel = code % 10000;
        if (dayLimit) {
            if (facts.openDay > lastDay) return false;
            if (facts.circle > 0) return !exact;
            return exact ? facts.level == needLevel : facts.level >= needLevel;
        }
        if (exact) return facts.circle == needCircle && facts.level == needLevel;
        return facts.circle > needCircle || (facts.circle == needCircle && facts.level >= needLevel);
    }
    if (code >= 20001) {
        const int achieve = code % 20000;
        if (dayLimit && facts.openDay > lastDay) return false;
        if (exact && value != achieve) return false;
        return facts.achieved && facts.achieved(achieve);
    }
    return facts.openDay <= lastDay;
}

bool GetOpenSystemNeedLevel(int functionId, int level, int circle, int& needLevel, int& needCircle) {
    const DBC::FIELD* row = GetOpenSystem(functionId);
    if (!row || !OpenTableUsable()) return false;
    const int code = row[kColCode].iValue;
    int level_ = -1;
    if (code >= 10001 && code <= 19999)
        level_ = code % 10000;
    else if (code > 20000)
        return false;
    needLevel = level_;
    needCircle = row[kColCircle].iValue;
    return circle > needCircle || (circle == needCircle && level >= needLevel);
}

void convertToScalePoint(cocos2d::CCPoint& point) {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::existingOpenGLView();
    if (!view) return;
    const cocos2d::CCSize& design = view->getDesignResolutionSize();
    point.x = point.x * design.width / 800.0f;
    point.y = point.y * design.height / 480.0f;
}
