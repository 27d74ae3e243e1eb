// Tips and broadcasts of the player module: each destination bit of a text sends it to the chat,
// the floating tips, a client notice, the marquee or the notice list.
#include "CCCommon.h"
#include "modules/player/ModPlayer.h"
#include "modules/player/NoticeMsg.h"
#include "modules/social/ChatSystem.h"
#include "net/FlashMsg.h"
#include "screens/charsel/LoadingNotice.h"
#include "screens/notice/ScrollNoticeState.h"
#include "screens/notice/SystemNoticeState.h"
#include "screens/notice/UpNoticeState.h"
#include "uimanager/ClientNotice.h"
#include "world/QuestObj.h"

namespace {

// The client notice shows at most this much of a tip.
const size_t kNoticeBytes = 1023;

}  // namespace

void CModPlayer::InitTips() {
    RegistHandleCMD(CMD_SHOW_TIP_MSG, 0, 94, &CModPlayer::Handle_ShowTipMsg, "%d", "%d%s");
}

void CModPlayer::RouteTip(int bits, const std::string& text) {
    int kinds[10] = {0};
    CChatSystem::GetSystemType(bits, kinds);
    for (int kind : kinds) {
        if (kind == 0) break;
        switch (kind) {
            case TIP_CHAT: GetChatSystem()->AddSystemMsg(text.c_str(), false); break;
            case TIP_UP_NOTICE:
                if (CUpNoticeState* up = UpNoticeState()) up->AddNoticeMsg(text);
                break;
            case TIP_CLIENT_NOTICE:
            case TIP_CLIENT_NOTICE_2: {
                const std::string head = NoticeCutUtf8(text, kNoticeBytes);
                const std::string shown = CQuestObj::ProcessContentText(head);
                ShowClientNotice(shown.empty() ? head : shown);
                GetChatSystem()->AddSystemMsg(text.c_str(), true);
                break;
            }
            case TIP_MARQUEE:
            case TIP_MARQUEE_2:
            case TIP_MARQUEE_3:
                if (CScrollNoticeState* marquee = ScrollNoticeState()) {
                    NoticeMsg line;
                    line.m_strMsg = text;
                    marquee->AddNoticeMsg(line);
                }
                break;
            case TIP_NOTICE_LIST: {
                CNotice notice;
                notice.m_pfnAction = &CSystemNoticeState::HandleSystemMsg;
                notice.m_nType = 18;
                notice.m_Param1 = SParam(text);
                AddNotice(notice);
                break;
            }
            case TIP_CHAT_FLAGGED: GetChatSystem()->AddSystemMsg(text.c_str(), true); break;
            default: break;
        }
    }
}

int CModPlayer::Handle_ShowTipMsg(FLASH_MSG* msg, CObject*) {
    if (!msg) return -1;
    int bits = 0;
    std::string text;
    if (msg->GetCMD(GetClientResponse(CMD_SHOW_TIP_MSG), &bits, &text) != 1) {
        cocos2d::CCLog("CModPlayer::Handle_ShowTipMsg: command %d could not be read", (int)CMD_SHOW_TIP_MSG);
        return -1;
    }
    if (CLoadingNotice* wait = LodingNoticeState()) wait->SetIsShowWait(false);
    RouteTip(bits, text);
    return 0;
}
