#include "net/ModNet.h"

#include "CCCommon.h"
#include "net/ServerNet.h"

void CModNet::Init() {
    RegistHandleCMD(NET_CMD_JSON_MSG, 255, 0, &CModNet::Handle_NetMsg, "", "");
    RegistHandleCMD(NET_CMD_HEARTBEAT, 255, 1, &CModNet::Handle_NetTick, "", "");
    RegistJsonMsgTable(*this);
}

int CModNet::Handle_NetMsg(FLASH_MSG* message, CObject*) {
    if (!message) return -1;
    int id = 0;
    if (message->GetCMD("%d", &id) != 1) return -1;
    auto it = m_decoders.find(id);
    if (it == m_decoders.end()) return 0;  // ids nobody receives are ignored
    return it->second(message);
}

int CModNet::Handle_NetTick(FLASH_MSG*, CObject*) {
    Net()->SetLastHeartTime((long long)NetMSTime());
    return 0;
}

CModNet* ModNet() {
    static CModNet mod;
    return &mod;
}

void LogDroppedJsonMsg(int id, const char* why, int detail) {
    // Only the id and the reason: record values (passwords among them) never reach the log.
    cocos2d::CCLog("record message %d dropped: %s (%d)", id, why, detail);
}
