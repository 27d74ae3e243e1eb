#include "CallBackFunctionMgr.h"

CCallBackFucntionMgr* GetCallBackFunctionMgr() {
    static CCallBackFucntionMgr s_mgr;
    return &s_mgr;
}
