// The player module's account registration.
#include "CCCommon.h"
#include "modules/player/ModPlayer.h"
#include "net/ServerNet.h"
#include "uimanager/UIObjectManager.h"

void CModPlayer::InitRegister() { RegistHandleCMD(CMD_REGISTER, 0, 68, &CModPlayer::Handle_Register, "%s%s", "%d"); }

int CModPlayer::Request_Register(char* account, char* password) {
    if (!account || !password) {
        cocos2d::CCLog("registration without account or password: nothing sent");
        return -1;
    }
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_REGISTER, GetClientRequest(CMD_REGISTER), (const char*)account, (const char*)password) != 1) {
        cocos2d::CCLog("CModPlayer::Request_Register: the request could not be packed");
        return -1;
    }
    return Net()->SendCmdMsg(&msg, (unsigned int)-1);
}

int CModPlayer::Handle_Register(FLASH_MSG* msg, CObject*) {
    int result = 0;
    if (!msg || msg->GetCMD(GetClientResponse(CMD_REGISTER), &result) != 1) {
        cocos2d::CCLog("CModPlayer::Handle_Register: the reply could not be read");
        return -1;
    }
    if (Net()->Socket() != -1) Net()->ShutDown((unsigned int)-1);
    if (UIManager()) UIManager()->SetEvent(4, "RegisterResult", result);
    return 0;
}
