// The asset manager: which resource files still have to be downloaded.
// Least version: every file is local, so nothing is ever downloaded.
#pragma once

#include <string>

class CAssetsMgr {
public:
    // The manager, or null before it exists.
    static CAssetsMgr* GetMe();

    void Init() {}
    void CheckSimpleMode() {}
    void Tick(float) {}
    bool IsCanEnterGame() { return true; }
    // 1 when the file has to be downloaded before use.
    int CheckUpdateResParam(const char*) { return 0; }
};
