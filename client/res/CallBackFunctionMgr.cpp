#include "CallBackFunctionMgr.h"

#include "core/TimeSystem.h"

void CallBackInfo::Run() const {
    if (!pCallBack) return;
    for (const auto& entry : mapParam) pCallBack(nullptr, entry.first, entry.second);
}

CCallBackFucntionMgr* GetCallBackFunctionMgr() {
    static CCallBackFucntionMgr s_mgr;
    return &s_mgr;
}

CCallBackFucntionMgr::~CCallBackFucntionMgr() {
    for (CallBackInfoEx& info : m_listAysn)
        if (info.pRelease && info.pUserData) info.pRelease(info.pUserData);
}

void CCallBackFucntionMgr::AddCallBackInfo(CallBackInfoEx& info) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_listAysn.push_back(info);
}

void CCallBackFucntionMgr::AddCallBackInfoEx(const char* name, cocos2d::SEL_CallFuncNLL callback,
                                             long long key, long long value) {
    const std::string file = name ? name : "";
    for (CallBackInfo& info : m_listSyn) {
        if (info.strName != file) continue;
        // Requests for one file share the first request's callback.
        if (callback && info.pCallBack) info.mapParam[key] = value;
        return;
    }
    CallBackInfo info;
    info.strName = file;
    info.pCallBack = std::move(callback);
    info.mapParam[key] = value;
    m_listSyn.push_back(std::move(info));
}

size_t CCallBackFucntionMgr::PendingAsync() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_listAysn.size();
}

void CCallBackFucntionMgr::Tick() {
    TickSyn();
    TickAysn();
}

void CCallBackFucntionMgr::TickSyn() {
    // Only the records pending when the drain starts: one that a callback queues now runs next
    // frame, and is never merged into the record being run (which would drop it).
    size_t count = m_listSyn.size();
    while (count-- > 0 && !m_listSyn.empty()) {
        CallBackInfo head = std::move(m_listSyn.front());
        m_listSyn.pop_front();
        head.Run();
    }
}

void CCallBackFucntionMgr::TickAysn() {
    // The clock GetMSTime reads.
    const unsigned long long start = tTimeSystem::millisecondNow();
    int run = 0;
    for (;;) {
        CallBackInfoEx info;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_listAysn.empty()) return;
            info = m_listAysn.front();
            m_listAysn.pop_front();
        }
        // A record without a function ends this frame's run; the rest waits.
        if (!info.pFunc) return;
        info.pFunc(info.nParam, info.pUserData);
        ++run;
        const long long elapsed = (long long)(tTimeSystem::millisecondNow() - start);
        if (elapsed < kBudgetMs) continue;
        if (run < kMinPerFrame) continue;
        return;
    }
}
