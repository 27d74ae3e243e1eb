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
    int HandleSBKInfo(strResponseSBKInfo& record);
    int HandleSBKBaseInfo(strSBKBaseInfo& record);
    int HandleSBKDefendInfo(strSbkDefendInfo& record);
    int HandleTaxingInfo(strTaxing& record);
};

CModFaction* ModFaction();
