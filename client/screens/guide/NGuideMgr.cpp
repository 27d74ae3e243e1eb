#include "NGuideMgr.h"

CNGuideMgr* NGuideMgr() {
    static CNGuideMgr s_mgr;
    return &s_mgr;
}
