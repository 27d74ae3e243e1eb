#include "UITypeDefineMgr.h"

CUITypeDefineMgr* CUITypeDefineMgr::sharedUITypeDefineMgr() {
    static CUITypeDefineMgr s_mgr;
    return &s_mgr;
}
