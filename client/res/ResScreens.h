// How the resource code reaches the player: named screen events, showing and hiding screens, the
// loading screen's display mode and the scrolling tips. The screen manager and the tip output
// are not part of this build yet, so each goes through a replaceable route that logs by default;
// the screen manager (or a test) puts its own in place.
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

// The routes in force; a null member falls back to a log line.
ResScreenRoutes& GetResScreenRoutes();

void ResSetEvent(int stateId, const std::string& name, const std::vector<SParam>& values = {});
void ResShowState(int stateId);
void ResHideState(int stateId);
void ResSetLoadState(int mode);
void ResSendMsgTips(int type, const std::string& text);
