// The pop-up menu screen. Least version: the role portraits other screens take from it.
#pragma once

#include <string>

class CPopupState {
public:
    // The portrait of picture id 46000 + 100 * job + 10 * sex + kind; empty when job is below 1,
    // sex below 0 or kind outside 0..1.
    std::string GetHeroPic(int job, int sex, int kind);
};

CPopupState* PopupState();
