#include "screens/msgbox/ServerMsgBoxState.h"

#include "CCCommon.h"
#include "net/FlashMsg.h"
#include "net/ServerNet.h"
#include "object/GameClock.h"
#include "screens/msgbox/MsgBoxState.h"
#include "screens/notice/NotifyWinState.h"
#include "screens/npc/NpcTalkState.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dlg_ServerBox";
const char* const kButtons[3] = {"Button1", "Button2", "Button3"};

}  // namespace

void CServerMsgBoxState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CServerMsgBoxState::Release() {
    CUIState::Release();
    boxId = 0;
    content.clear();
    for (std::string& text : buttonText) text.clear();
    countDown = -1;
    replyTag = 0;
    countDownStart = -1;
    lastTickSecond = 0;
    for (int& reply : buttonReply) reply = -1;
}

void CServerMsgBoxState::ShowMsgBox() {
    countDownStart = countDown;
    ShowForm();
    SetAttr(ATTRIB_TEXT, KeepColourRuns(content), kDialog, "Static_Content");
    for (const char* button : kButtons) SetAttr(ATTRIB_VISIBLE, false, kDialog, button);
    int count = 0;
    for (const std::string& text : buttonText)
        if (!text.empty()) ++count;
    OnShowButton(count);
}

void CServerMsgBoxState::OnShowButton(int count) {
    // Row shown by Button1, Button2 and Button3 for each count; -1 not used.
    static const int kLayout[4][3] = {{-1, -1, -1}, {-1, 0, -1}, {0, -1, 1}, {0, 1, 2}};
    if (count < 0 || count > 3) return;
    for (int b = 0; b < 3; ++b) {
        const int row = kLayout[count][b];
        if (row < 0 || buttonText[row].empty()) continue;
        SetAttr(ATTRIB_VISIBLE, true, kDialog, kButtons[b]);
        buttonReply[b] = row;
        const size_t slash = buttonText[row].find('/');
        if (slash != std::string::npos) SetAttr(ATTRIB_CAPTION, buttonText[row].substr(0, slash), kDialog, kButtons[b]);
    }
}

void CServerMsgBoxState::Tick() {
    if (countDownStart < 1) return;
    const int now = (int)(GetMSTime() / 1000);
    if (now == lastTickSecond) return;
    lastTickSecond = now;
    if (countDown > 0)
        --countDown;
    else
        HideForm();
}

void CServerMsgBoxState::SendMsgBoxReply(long long id, int answer, int tag) {
    FLASH_MSG msg;
    if (msg.SetCMD(kCmdMessageBox, GetClientRequest(kCmdMessageBox), id, answer, tag) != 1) {
        cocos2d::CCLog("CServerMsgBoxState::SendMsgBoxReply: the reply could not be packed");
        return;
    }
    Net()->SendCmdMsg(&msg, (unsigned int)-1);
}

void CServerMsgBoxState::OnClickButton1(UIEventEx*) {
    if (buttonReply[0] < 0) {
        HideForm();
        return;
    }
    const size_t slash = buttonText[0].find('/');
    if (slash != std::string::npos) {
        const std::string action = buttonText[0].substr(slash + 1);
        if (action == "exitFubenFunc")
            NotifyWinState()->CloseActivityUI();
        else if (action.find("GoonApplyDart") != std::string::npos)
            NpcTalkState()->setIsGoonApplyDart(true);
    }
    SendMsgBoxReply(boxId, buttonReply[0], replyTag);
    HideForm();
}

void CServerMsgBoxState::OnClickButton2(UIEventEx*) {
    if (buttonReply[1] >= 0) SendMsgBoxReply(boxId, buttonReply[1], replyTag);
    HideForm();
}

void CServerMsgBoxState::OnClickButton3(UIEventEx*) {
    if (buttonReply[2] >= 0) SendMsgBoxReply(boxId, buttonReply[2], replyTag);
    HideForm();
}

int CServerMsgBoxState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event) || !event) return 1;
    UIEventEx* control = event->getParam();
    if (event->getCtrlID() != kDialog || !control) return 1;
    UIEventEx* leaf = control->getParam();
    if (!leaf || leaf->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    // A box hidden by the first click takes no second one.
    if (!IsFormShow()) return 1;
    const std::string name = control->getCtrlID();
    void (CServerMsgBoxState::*handler)(UIEventEx*) = nullptr;
    if (name == kButtons[0])
        handler = &CServerMsgBoxState::OnClickButton1;
    else if (name == kButtons[1])
        handler = &CServerMsgBoxState::OnClickButton2;
    else if (name == kButtons[2])
        handler = &CServerMsgBoxState::OnClickButton3;
    if (handler && CUIEventRecord::Allowed(leaf, this)) (this->*handler)(event);
    return 1;
}

CServerMsgBoxState* GetServerBoxState() {
    if (CUIObjectManager* ui = UIManager())
        if (auto* screen = dynamic_cast<CServerMsgBoxState*>(ui->GetState(CServerMsgBoxState::kStateID)))
            return screen;
    static CServerMsgBoxState s_early;
    return &s_early;
}
