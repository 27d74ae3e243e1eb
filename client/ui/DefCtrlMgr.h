// The control templates (UI/DefCtrl.xml).
// Least version: start-up reloads it; the UI toolkit work reads the file.
#pragma once

class CDefCtrlMgr {
public:
    // Created on the first call.
    static CDefCtrlMgr* sharedDefCtrlMgr();
    bool ReLoad() { return true; }
};
