// The guild module. Least version: its accessor and the receivers of the castle-siege
// records; the guild work fills them into the guild detail window and adds its commands.
#pragma once

#include "net/CmdRegistry.h"

struct strResponseSBKInfo;
struct strSBKBaseInfo;
struct strSbkDefendInfo;
struct strTaxing;

class CModFaction : public CBaseModule {
public:
    enum { CMD_INVITE_ACTOR = 0x0A3E };
    // A deal lacked gold coins (result 1) or guild funds (result 27).
    enum { CMD_DEAL_MONEY_ENOUGH = 0x0A89 };

    // Registers the guild commands built so far.
    void Init() override;
    int HandleSBKInfo(strResponseSBKInfo& record);
    int HandleSBKBaseInfo(strSBKBaseInfo& record);
    int HandleSBKDefendInfo(strSbkDefendInfo& record);
    int HandleTaxingInfo(strTaxing& record);
    int Handle_DealMoneyEnough(FLASH_MSG* msg, CObject* object);
};

CModFaction* ModFaction();
