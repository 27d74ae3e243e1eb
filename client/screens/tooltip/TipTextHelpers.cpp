#include "screens/tooltip/TipTextHelpers.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Labels as the game's GBK texts.
const std::map<int, const char*>& Labels() {
    static const std::map<int, const char*> labels = {
        {11, "\xc9\xfa\xc3\xfc\xd6\xb5\xc9\xcf\xcf\xde\xa3\xba"},          // max HP
        {12, "\xc4\xa7\xb7\xa8\xd6\xb5\xc9\xcf\xcf\xde\xa3\xba"},          // max MP
        {13, "\xd7\xee\xd0\xa1\xce\xef\xc0\xed\xb9\xa5\xbb\xf7\xa3\xba"},  // min physical attack
        {14, "\xd7\xee\xb4\xf3\xce\xef\xc0\xed\xb9\xa5\xbb\xf7\xa3\xba"},
        {15, "\xd7\xee\xd0\xa1\xc4\xa7\xb7\xa8\xb9\xa5\xbb\xf7\xa3\xba"},
        {16, "\xd7\xee\xb4\xf3\xc4\xa7\xb7\xa8\xb9\xa5\xbb\xf7\xa3\xba"},
        {17, "\xd7\xee\xd0\xa1\xb5\xc0\xb7\xa8\xb9\xa5\xbb\xf7\xa3\xba"},
        {18, "\xd7\xee\xb4\xf3\xb5\xc0\xb7\xa8\xb9\xa5\xbb\xf7\xa3\xba"},
        {19, "\xd7\xee\xd0\xa1\xce\xef\xc0\xed\xb7\xc0\xd3\xf9\xa3\xba"},
        {20, "\xd7\xee\xb4\xf3\xce\xef\xc0\xed\xb7\xc0\xd3\xf9\xa3\xba"},
        {21, "\xd7\xee\xd0\xa1\xc4\xa7\xb7\xa8\xb7\xc0\xd3\xf9\xa3\xba"},
        {22, "\xd7\xee\xb4\xf3\xc4\xa7\xb7\xa8\xb7\xc0\xd3\xf9\xa3\xba"},
        {23, "\xd7\xbc\xc8\xb7\xa3\xba"},
        {24, "\xc3\xf4\xbd\xdd\xa3\xba"},
        {25, "\xc4\xa7\xb7\xa8\xc3\xfc\xd6\xd0\xa3\xba"},
        {26, "\xc4\xa7\xb7\xa8\xc9\xc1\xb1\xdc\xa3\xba"},
        {27, "\xb6\xbe\xce\xef\xbf\xb9\xd0\xd4\xd6\xb5\xa3\xba"},
        {28, "HP\xbb\xd6\xb8\xb4\xa3\xba"},
        {29, "MP\xbb\xd6\xb8\xb4\xa3\xba"},
        {30, "\xb6\xbe\xce\xef\xbb\xd6\xb8\xb4\xa3\xba"},
        {31, "\xd0\xd2\xd4\xcb\xa3\xba"},
        {32, "\xd7\xe7\xd6\xe4\xa3\xba"},
        {34, "\xb9\xa5\xbb\xf7\xcb\xd9\xb6\xc8\xa3\xba"},
        {65, "\xd0\xd0\xbb\xe1\xb9\xb1\xcf\xd7:"},  // guild contribution
        {76, "\xd5\xbd\xb6\xb7\xc1\xa6:"},          // combat power
    };
    return labels;
}

const char* const kNoTooltip = "\xd4\xdd\xce\xde\xb4\xcb\xca\xf4\xd0\xd4\xb5\xc4TOOLTIP\xa3\xba";

// Truncated towards zero; out-of-range floats are held at the int range.
int Truncated(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0f) return 2147483647;
    if (value <= -2147483648.0f) return (-2147483647 - 1);
    return (int)value;
}

}  // namespace

std::string IsPower(float value) {
    char text[64];
    if (std::fabs(value) >= 1.0f || value == 0.0f)
        std::snprintf(text, sizeof(text), "%d", Truncated(value));
    else
        std::snprintf(text, sizeof(text), "%.2f%%", value * 1000.0f / 10.0f);
    return text;
}

void GetPlayAttribName(int attribute, float change, std::string& label, std::string& value, bool) {
    label.clear();
    value.clear();
    if (change == 0.0f || attribute == 75) return;
    const std::string sign = change > 0.0f ? "+" : "";
    auto known = Labels().find(attribute);
    if (known == Labels().end()) {
        label = std::string(kNoTooltip) + std::to_string(attribute);
        value = sign;
        return;
    }
    label = known->second;
    if (attribute == 65 || attribute == 76)
        value = sign + std::to_string(Truncated(change));
    else
        value = sign + IsPower(change);
}

std::string GetFormatStringTime(int seconds) {
    // 天, 时, 分 and 秒 in GBK.
    static const char* const kDay = "\xcc\xec";
    static const char* const kHour = "\xca\xb1";
    static const char* const kMinute = "\xb7\xd6";
    static const char* const kSecond = "\xc3\xeb";
    if (seconds <= 0) return std::string("00") + kSecond;
    char two[16];
    std::string out;
    const int days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
    if (days > 0) out += std::to_string(days) + kDay;
    if (seconds >= 3600) {
        std::snprintf(two, sizeof two, "%02d", hours);
        out += std::string(two) + kHour;
    }
    if (seconds >= 60) {
        std::snprintf(two, sizeof two, "%02d", minutes);
        out += std::string(two) + kMinute;
    }
    std::snprintf(two, sizeof two, "%02d", seconds % 60);
    return out + two + kSecond;
}
