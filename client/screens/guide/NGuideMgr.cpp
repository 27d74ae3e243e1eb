#include "NGuideMgr.h"

#include "CCCommon.h"
#include "screens/msgbox/MsgBoxState.h"

void CNGuideMgr::Logic() {
    // A step that closes at once (a box no longer waiting) lets the next entry start in the same
    // frame; a step left open ends the walk.
    while (!m_listRunning.empty()) {
        SRunning& head = m_listRunning.front();
        if (head.bStarted) return;
        head.bStarted = true;
        if (head.nKind != kKindMsgBox) {
            // Kind 69 has no step in this client; it would hold every later box back.
            cocos2d::CCLog("guide entry of kind %d has no step, dropped", head.nKind);
            m_listRunning.pop_front();
            continue;
        }
        const int id = head.nParam;
        const size_t before = m_listRunning.size();
        MsgBoxState()->ShowBox(id);
        if (m_listRunning.size() == before) return;
    }
}

int CNGuideMgr::CreateOtherGuide(int kind, int id) {
    if (kind != kKindMsgBox && kind != kKindOther) return 0;
    SRunning entry;
    entry.nKind = kind;
    entry.nParam = id;
    m_listRunning.push_back(entry);
    return 1;
}

int CNGuideMgr::RemoveOtherGuide(int kind, int id) {
    for (auto it = m_listRunning.rbegin(); it != m_listRunning.rend(); ++it) {
        if (it->nKind != kind || it->nParam != id || it->bStarted) continue;
        m_listRunning.erase(std::next(it).base());
        return 1;
    }
    return 0;
}

int CNGuideMgr::OnEvent(int id) {
    if (m_listRunning.empty()) return 0;
    const SRunning& head = m_listRunning.front();
    if (!head.bStarted || head.nKind <= 62 || head.nParam != id) return 0;
    m_listRunning.pop_front();
    return 1;
}

CNGuideMgr* NGuideMgr() {
    static CNGuideMgr s_mgr;
    return &s_mgr;
}
