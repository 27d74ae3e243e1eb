#include "DefCtrlMgr.h"

CDefCtrlMgr* CDefCtrlMgr::sharedDefCtrlMgr() {
    static CDefCtrlMgr s_mgr;
    return &s_mgr;
}
