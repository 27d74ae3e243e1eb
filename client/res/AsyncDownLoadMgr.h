// Background downloads of single resource files and map tiles.
// Least version: no file is ever missing (see CAssetsMgr), so a request only logs.
#pragma once

class CAsyncDownLoadMgr {
public:
    typedef void (*DownLoadCallBack)(void* target, long long value1, long long value2);
    static CAsyncDownLoadMgr* GetMe();
    void DownLoadModel(const char* path, void* target, DownLoadCallBack callback, long long value1,
                       long long value2);
    void DownLoadMap(const char* path);
};
