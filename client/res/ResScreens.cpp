#include "ResScreens.h"

#include "CCCommon.h"
#include "object/Object.h"
#include "screens/charsel/LoadingAssetsState.h"
#include "uimanager/UIObjectManager.h"

ResScreenRoutes& GetResScreenRoutes() {
    static ResScreenRoutes s_routes;
    return s_routes;
}

void ResSetEvent(int stateId, const std::string& name, const std::vector<SParam>& values) {
    if (GetResScreenRoutes().setEvent) {
        GetResScreenRoutes().setEvent(stateId, name, values);
        return;
    }
    CUIObjectManager* screens = UIManager();
    if (!screens) {
        cocos2d::CCLog("screen %d event %s: no screen manager", stateId, name.c_str());
        return;
    }
    // Missing values are the integer 0, as the manager pads them.
    SParam v[4];
    for (size_t i = 0; i < values.size() && i < 4; ++i) v[i] = values[i];
    screens->SetEvent(stateId, name, v[0], v[1], v[2], v[3]);
}

void ResShowState(int stateId) {
    if (GetResScreenRoutes().showState)
        GetResScreenRoutes().showState(stateId);
    else if (CUIObjectManager* screens = UIManager())
        screens->ShowState(stateId);
}

void ResHideState(int stateId) {
    if (GetResScreenRoutes().hideState)
        GetResScreenRoutes().hideState(stateId);
    else if (CUIObjectManager* screens = UIManager())
        screens->HideState(stateId);
}

void ResSetLoadState(int mode) {
    if (GetResScreenRoutes().setLoadState)
        GetResScreenRoutes().setLoadState(mode);
    else
        LoadingAssetsState()->SetLoadState(mode);
}

void ResSendMsgTips(int type, const std::string& text) {
    if (GetResScreenRoutes().sendMsgTips)
        GetResScreenRoutes().sendMsgTips(type, text);
    else
        SendMsgTips(type, text);
}
