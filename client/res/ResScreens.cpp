#include "ResScreens.h"

#include "CCCommon.h"

ResScreenRoutes& GetResScreenRoutes() {
    static ResScreenRoutes s_routes;
    return s_routes;
}

void ResSetEvent(int stateId, const std::string& name, const std::vector<SParam>& values) {
    if (GetResScreenRoutes().setEvent) {
        GetResScreenRoutes().setEvent(stateId, name, values);
        return;
    }
    std::string shown;
    for (const SParam& value : values)
        shown += " " + (value.GetType() == SPARAM_STRING ? value.stdString() : std::to_string(value.GetInt()));
    cocos2d::CCLog("screen %d event %s%s", stateId, name.c_str(), shown.c_str());
}

void ResShowState(int stateId) {
    if (GetResScreenRoutes().showState)
        GetResScreenRoutes().showState(stateId);
    else
        cocos2d::CCLog("show screen %d", stateId);
}

void ResHideState(int stateId) {
    if (GetResScreenRoutes().hideState)
        GetResScreenRoutes().hideState(stateId);
    else
        cocos2d::CCLog("hide screen %d", stateId);
}

void ResSetLoadState(int mode) {
    if (GetResScreenRoutes().setLoadState)
        GetResScreenRoutes().setLoadState(mode);
    else
        cocos2d::CCLog("loading screen mode %d", mode);
}

void ResSendMsgTips(int type, const std::string& text) {
    if (GetResScreenRoutes().sendMsgTips)
        GetResScreenRoutes().sendMsgTips(type, text);
    else
        cocos2d::CCLog("tip %d: %s", type, text.c_str());
}
