// How the resource code reaches the player: named screen events and showing and hiding screens
// (the screen manager), the loading screen's display mode, and the tips. Each goes through a
// route that a test can replace; by default the screen manager, the start-up loading screen and
// the tip output take them.
#pragma once

#include <string>
#include <vector>

#include "ui/UIDefine.h"

struct ResScreenRoutes {
    // A named event to the screen of stateId (-1: every live screen), with up to four values.
    void (*setEvent)(int stateId, const std::string& name, const std::vector<SParam>& values) = nullptr;
    void (*showState)(int stateId) = nullptr;
    void (*hideState)(int stateId) = nullptr;
    // The start-up loading screen's pictures and animation.
    void (*setLoadState)(int mode) = nullptr;
    // A tip of the given type (2: the scrolling notice) with UTF-8 text.
    void (*sendMsgTips)(int type, const std::string& text) = nullptr;
};

// The routes in force; a null member takes the default.
ResScreenRoutes& GetResScreenRoutes();

void ResSetEvent(int stateId, const std::string& name, const std::vector<SParam>& values = {});
void ResShowState(int stateId);
void ResHideState(int stateId);
void ResSetLoadState(int mode);
void ResSendMsgTips(int type, const std::string& text);
