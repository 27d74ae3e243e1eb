// Message-box callbacks by name: the names that data rows (message boxes, special items, quest
// rows, event-hall tabs) use for the actions they run.
#pragma once

#include <string>

#include "ui/UIDefine.h"

typedef SParam (*UICallBack)(SParam, SParam, SParam, SParam);

struct UICallBackEntry {
    std::string name;
    UICallBack func;
};

// The 227 callbacks in their fixed order and a last entry with the empty name. A callback whose
// module is not built yet has no function.
extern const UICallBackEntry g_UICallBackFunArray[228];

// The function of the first entry with exactly this name, or null.
UICallBack G_UICallBackFunc(std::string name);

// Reading a callback value: int (low word of a 64-bit value), 64-bit, text, flag; else zero.
int CallBackInt(const SParam& v);
long long CallBackInt64(const SParam& v);
std::string CallBackText(const SParam& v);
bool CallBackFlag(const SParam& v);
