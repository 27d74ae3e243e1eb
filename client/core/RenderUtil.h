// Small helpers shared by the render objects: table rows, frame lists and frame actions.
#pragma once

#include <initializer_list>
#include <string>

#include "CCObject.h"
#include "DBCFile.h"

namespace cocos2d {
class CCAction;
class CCArray;
class CCSprite;
}

namespace render_util {

// The row of a data table by key, or null (no registry, no table, no row). A table with fewer
// than `columns` columns, or whose text columns are not texts, gives null and a log line.
const DBC::FIELD* TableRow(int table, int key, int columns, std::initializer_list<int> textColumns = {});
// The cell as text, "" for a null text.
const char* CellText(const DBC::FIELD* row, int column);

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Loads the frame list, then collects the frames prefix + index + ".png" for index 0 to count - 1
// (frame 0 once more at the end with appendFirst); missing frames are skipped.
cocos2d::CCArray* LoadFrames(const std::string& plist, const std::string& prefix, int count, bool appendFirst);
// frames shown delayMs each: for ever when repeat is -1, else repeat times followed by the done
// call on target with data (no call without a selector). Null when nothing can be made.
cocos2d::CCAction* FrameAction(cocos2d::CCArray* frames, int delayMs, int repeat, cocos2d::CCSprite* target,
                               cocos2d::SEL_CallFuncND done, void* data);

}  // namespace render_util
