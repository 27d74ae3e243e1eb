// The main-thread callback queue, run once per frame from the common tick.
// Least version: nothing is queued yet.
#pragma once

class CCallBackFucntionMgr {
public:
    void Tick() {}
};

CCallBackFucntionMgr* GetCallBackFunctionMgr();
