#include "modules/skill/ModSkill.h"

#include "CCCommon.h"
#include "net/ServerNet.h"

void CModSkill::Init() {
    // The reply's handler comes with the skill work; until then the list is not read.
    RegistHandleCMD(CMD_SKILL_LIST, 53, 2, nullptr, "", "%[%d%d%d%d%d%d%d]");
}

int CModSkill::Request_Skill_List() {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_SKILL_LIST, GetClientRequest(CMD_SKILL_LIST)) != 1) {
        cocos2d::CCLog("CModSkill::Request_Skill_List: the request could not be packed");
        return 0;
    }
    Net()->SendCmdMsg(&msg, (unsigned int)-1);
    return 0;
}

CModSkill* ModSkill() {
    static CModSkill mod;
    return &mod;
}
