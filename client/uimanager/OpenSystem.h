// Whether a game function ("OpenSystem.txt" row) is open for the player, by level and circle,
// by achievement or by the server's open day; and the design-space point scaler.
#pragma once

#include <functional>

#include "CCGeometry.h"
#include "core/DBCFile.h"

// What the open rule reads of the game: the server's open day, the hero's level and circle,
// and whether an achievement is finished.
struct OpenSystemFacts {
    int openDay = 0;
    int level = 0;
    int circle = 0;
    std::function<bool(int)> achieved;
};

// The open rule for a row of the open-system table. With exact, whether the function opened with
// exactly this level, or with the achievement `value` that was just finished.
bool IsAlreadyOpenSystem(const DBC::FIELD* row, bool exact, int value, const OpenSystemFacts& facts);

// The level and circle the function needs; false (outputs untouched) without a row or for an
// achievement condition. True when (level, circle) reaches them.
bool GetOpenSystemNeedLevel(int functionId, int level, int circle, int& needLevel, int& needCircle);

// A point of the 800 x 480 layout space in the current design resolution.
void convertToScalePoint(cocos2d::CCPoint& point);
