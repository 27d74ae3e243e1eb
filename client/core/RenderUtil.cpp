#include "RenderUtil.h"

#include <cstdarg>
#include <cstdio>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCAnimation.h"
#include "CCArray.h"
#include "CCCommon.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "GameProcedure.h"
#include "res/DataBaseSystem.h"

namespace render_util {

const DBC::FIELD* TableRow(int table, int key, int columns, std::initializer_list<int> textColumns) {
    if (!CGameProcedure::s_pDataBaseSystem) return nullptr;
    CDataBase* db = CGameProcedure::s_pDataBaseSystem->GetDataBase(table);
    if (!db) return nullptr;
    const DBC::FIELD* row = db->Search_Index_EQU(key);
    if (!row) return nullptr;
    bool usable = db->GetFieldsNum() >= columns;
    for (int column : textColumns)
        if (db->GetDBCFile()->GetFieldType(column) != DBC::T_STRING) usable = false;
    if (!usable) {
        cocos2d::CCLog("table %d: columns do not fit, row %d not used", table, key);
        return nullptr;
    }
    return row;
}

const char* CellText(const DBC::FIELD* row, int column) {
    if (!row || !row[column].pString) return "";
    return row[column].pString;
}

std::string Format(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return std::string();
    if ((size_t)n < sizeof buffer) return std::string(buffer, (size_t)n);
    std::string out((size_t)n + 1, '\0');
    va_start(args, format);
    vsnprintf(&out[0], out.size(), format, args);
    va_end(args);
    out.resize((size_t)n);
    return out;
}

cocos2d::CCArray* LoadFrames(const std::string& plist, const std::string& prefix, int count, bool appendFirst) {
    cocos2d::CCSpriteFrameCache* cache = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(plist.c_str());
    cocos2d::CCArray* frames = cocos2d::CCArray::createWithCapacity(count > 0 ? (unsigned)count + 1 : 1u);
    cocos2d::CCSpriteFrame* first = nullptr;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i) + ".png";
        cocos2d::CCSpriteFrame* frame = cache->spriteFrameByName(name.c_str());
        if (!frame) continue;
        if (i == 0) first = frame;
        frames->addObject(frame);
    }
    if (appendFirst && first) frames->addObject(first);
    return frames;
}

cocos2d::CCAction* FrameAction(cocos2d::CCArray* frames, int delayMs, int repeat, cocos2d::CCSprite* target,
                               cocos2d::SEL_CallFuncND done, void* data) {
    using namespace cocos2d;
    // Nothing to show (no frame, or a frame count of 0): no animation at all.
    if (!frames || frames->count() == 0) return nullptr;
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(frames, (float)delayMs / 1000.0f);
    CCAnimate* animate = animation ? CCAnimate::create(animation) : nullptr;
    if (!animate) return nullptr;
    if (repeat == -1) return CCRepeatForever::create(animate);
    CCRepeat* times = CCRepeat::create(animate, repeat > 0 ? (unsigned)repeat : 0u);
    if (!times) return nullptr;
    if (!done || !target) return times;
    return CCSequence::createWithTwoActions(times, CCCallFuncND::create(target, done, data));
}

}  // namespace render_util
