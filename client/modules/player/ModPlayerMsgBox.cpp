// The player module's server message box, exit prompt and return to role selection.
#include "CCCommon.h"
#include "modules/player/ModPlayer.h"
#include "net/CJson.h"
#include "net/ServerNet.h"
#include "screens/msgbox/ExitBox.h"
#include "screens/msgbox/ServerMsgBoxState.h"

void CModPlayer::InitMsgBox() {
    RegistHandleCMD(CMD_MESSAGE_BOX, 0, 97, &CModPlayer::Handle_MessageBox, "%l%d%d", "%l%s%[%s]%d%d%d%s%d%d%d%d");
    RegistHandleCMD(CMD_BACK_SELECT_ROLE, 0, 133, nullptr, "", "");
    RegistHandleCMD(CMD_EXIT_PROMPT, 0, 216, &CModPlayer::Handle_ExitPrompt, "", "%s");
}

int CModPlayer::Handle_MessageBox(FLASH_MSG* msg, CObject*) {
    long long boxId = 0;
    std::string content, unusedText;
    CJSON buttons;
    int countDown = 0, tag = 0, unused[5] = {0, 0, 0, 0, 0};
    if (!msg || msg->GetCMD(GetClientResponse(CMD_MESSAGE_BOX), &boxId, &content, &buttons, &countDown, &tag,
                            &unused[0], &unusedText, &unused[1], &unused[2], &unused[3], &unused[4]) != 1) {
        cocos2d::CCLog("CModPlayer::Handle_MessageBox: the message could not be read");
        return -1;
    }
    CServerMsgBoxState* box = GetServerBoxState();
    box->HideForm();
    box->Release();
    box->boxId = boxId;
    box->countDown = countDown;
    box->replyTag = tag;
    box->content = content;
    for (int j = 0; j < 3 && j < buttons.ArrayCount(); ++j) {
        CJSON_ARRAY* row = buttons[j];
        CJSON_VALUE* cell = row ? (*row)[0] : nullptr;
        if (cell && cell->IsType(JSON_TYPE_STRING) && cell->ReadString()) box->buttonText[j] = cell->ReadString();
    }
    box->ShowMsgBox();
    return -1;
}

int CModPlayer::Request_ExitPrompt() {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_EXIT_PROMPT, GetClientRequest(CMD_EXIT_PROMPT)) != 1) {
        cocos2d::CCLog("CModPlayer::Request_ExitPrompt: the request could not be packed");
        return -1;
    }
    return Net()->SendCmdMsg(&msg, (unsigned int)-1);
}

int CModPlayer::Handle_ExitPrompt(FLASH_MSG* msg, CObject*) {
    std::string text;
    if (!msg || msg->GetCMD(GetClientResponse(CMD_EXIT_PROMPT), &text) != 1) {
        cocos2d::CCLog("CModPlayer::Handle_ExitPrompt: the message could not be read");
        text.clear();
    }
    ExitBox()->SetNoticeInfor(text.c_str());
    return -1;
}

int CModPlayer::Request_BackSelectRole() {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_BACK_SELECT_ROLE, GetClientRequest(CMD_BACK_SELECT_ROLE)) != 1) {
        cocos2d::CCLog("CModPlayer::Request_BackSelectRole: the request could not be packed");
        return -1;
    }
    return Net()->SendCmdMsg(&msg, (unsigned int)-1);
}
