#include "AssetsMgr.h"

CAssetsMgr* CAssetsMgr::GetMe() {
    static CAssetsMgr s_mgr;
    return &s_mgr;
}
