// Small helpers of the object model used by the head displays.
// Least version: the object-model work completes it.
#pragma once

#include "ccTypes.h"

// A colour from nine decimal digits RRRGGGBBB.
cocos2d::ccColor3B colorToccc3_Ex(int n);
// Whether the monster template is human-shaped (column 2 of "MonsterTemplate.txt" non-zero);
// false without a row or without the table.
bool g_IsPersonMonster(int templateId);
