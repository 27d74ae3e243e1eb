#include "AllMgr.h"

#include "CCCommon.h"

void CAllMgr::ReleaseReloginObjMgr() {
    ++m_nReleases;
    cocos2d::CCLog("CAllMgr::ReleaseReloginObjMgr");
}

CAllMgr* AllMgr() {
    static CAllMgr s_mgr;
    return &s_mgr;
}
