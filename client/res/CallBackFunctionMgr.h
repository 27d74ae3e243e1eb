// The main-thread callback queue, drained once per frame at the end of the common tick.
// Worker threads post plain function records (the asynchronous list, drained under a frame
// budget); the texture cache posts image-completion callbacks keyed by file name (the synchronous
// list, main thread only, drained completely), so they never run inside the requesting call.
#pragma once

#include <list>
#include <map>
#include <mutex>
#include <string>

#include "CCTextureCache.h"  // SEL_CallFuncNLL

// A worker result: pFunc(nParam, pUserData) on the main thread. The function owns pUserData.
struct CallBackInfoEx {
    void* pUserData = nullptr;
    long long nParam = 0;
    void (*pFunc)(long long nParam, void* pUserData) = nullptr;
    // Frees pUserData when the record is dropped without running (the queue ends first); the
    // callback owns it once it runs.
    void (*pRelease)(void* pUserData) = nullptr;
};

// One pending image request: every requester's key with its value, under one file name. Copies
// leave nAddTime at 0 (only the asset manager stamps its own records).
struct CallBackInfo {
    long long nAddTime = 0;
    std::string strName;
    cocos2d::SEL_CallFuncNLL pCallBack;
    std::map<long long, long long> mapParam;

    CallBackInfo() = default;
    CallBackInfo(const CallBackInfo& other)
        : strName(other.strName), pCallBack(other.pCallBack), mapParam(other.mapParam) {}
    CallBackInfo& operator=(const CallBackInfo& other) {
        strName = other.strName;
        pCallBack = other.pCallBack;
        mapParam = other.mapParam;
        return *this;
    }

    // Calls pCallBack with (null node, key, value) for every entry, in ascending key order.
    void Run() const;
};

class CCallBackFucntionMgr {
public:
    CCallBackFucntionMgr() = default;
    // Pending records of both lists are freed without running.
    virtual ~CCallBackFucntionMgr();

    // Any thread.
    void AddCallBackInfo(CallBackInfoEx& info);
    // Main thread: merges into the pending record of the same name (the record keeps its own
    // callback), else appends a new one.
    void AddCallBackInfoEx(const char* name, cocos2d::SEL_CallFuncNLL callback, long long key,
                           long long value);

    // Main thread, once per frame.
    void Tick();
    void TickSyn();
    void TickAysn();

    // Frame budget of the asynchronous list: at least this many records, then more while the
    // run is younger than kBudgetMs.
    static const int kMinPerFrame = 30;
    static const long long kBudgetMs = 50;

    size_t PendingAsync();
    size_t PendingSync() const { return m_listSyn.size(); }

private:
    CCallBackFucntionMgr(const CCallBackFucntionMgr&) = delete;
    CCallBackFucntionMgr& operator=(const CCallBackFucntionMgr&) = delete;

    std::list<CallBackInfoEx> m_listAysn;  // guarded by m_lock
    std::list<CallBackInfo> m_listSyn;     // main thread only
    std::mutex m_lock;
};

// The one queue, created on first use.
CCallBackFucntionMgr* GetCallBackFunctionMgr();
