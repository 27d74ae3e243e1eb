#include "AsyncDownLoadMgr.h"

#include "CCCommon.h"

CAsyncDownLoadMgr* CAsyncDownLoadMgr::GetMe() {
    static CAsyncDownLoadMgr s_mgr;
    return &s_mgr;
}

void CAsyncDownLoadMgr::DownLoadModel(const char* path, void*, DownLoadCallBack, long long, long long) {
    cocos2d::CCLog("download of %s not available", path ? path : "(null)");
}

void CAsyncDownLoadMgr::DownLoadMap(const char* path) {
    cocos2d::CCLog("download of %s not available", path ? path : "(null)");
}
