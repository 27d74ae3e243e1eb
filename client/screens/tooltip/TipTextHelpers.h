// Shared texts of the tooltips. Least version: the label and value of a change of a player
// attribute, as the attribute change messages show it.
#pragma once

#include <string>

// A change written for a tooltip: at least 1 in size (or 0) truncated towards zero, otherwise as
// a percentage with two decimals.
std::string IsPower(float value);
// Fills the GBK label and the value text of a change of a player attribute; a change of 0 (and
// attribute 75) leaves both empty. The last argument is not read.
void GetPlayAttribName(int attribute, float change, std::string& label, std::string& value, bool unused);
// A count-down as GBK text: days, then two-digit hours and minutes while they remain, and the
// seconds always ("00秒" for 0 or less).
std::string GetFormatStringTime(int seconds);
