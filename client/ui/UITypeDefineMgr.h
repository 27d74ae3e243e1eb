// The UI type definitions (UI/TypeDefine.xml).
// Least version: start-up reloads it; the UI toolkit work reads the file.
#pragma once

class CUITypeDefineMgr {
public:
    // Created on the first call.
    static CUITypeDefineMgr* sharedUITypeDefineMgr();
    bool ReLoad() { return true; }
};
