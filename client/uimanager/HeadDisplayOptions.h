// The saved display options that the head displays read. The settings screen writes them
// (show role names, close red numbers, hide titles); until it does, the defaults hold.
#pragma once

struct SHeadDisplayOptions {
    int showRoleName = 1;    // 1: other players' names are shown
    int closeRedNumber = 0;  // 1: no damage or heal numbers
    int hideTitle = 0;       // 1: title pictures and guild names hidden
};

SHeadDisplayOptions& HeadDisplayOptions();
