// The application-update offer of the platform information: the alert, its two answers, and the
// wait after the installer address has been opened.
#include <atomic>
#include <chrono>
#include <thread>

#include "CCCommon.h"
#include "IOSHelper.h"
#include "UrlOpener.h"
#include "res/CallBackFunctionMgr.h"
#include "uimanager/UIObjectManager.h"

namespace {

const int kAlertBox = 74;
std::atomic<bool> g_updateWaiting{false};

// Main thread, once the wait is over.
void OnUpdateWaitOver(long long, void*) {
    g_updateWaiting.store(false);
    CIOSHelper* helper = CIOSHelper::shareIOSHelper();
    if (!helper) return;
    cocos2d::CCLog("确定更新");
    PlatformMap info = helper->m_mapPtInfo;
    helper->UpdataVersion(info);
}

// The update alert of the platform layer.
void AlterViewUpdate(const std::string& text) {
    cocos2d::CCLog("update alert");
    if (UIManager()) UIManager()->CreateMessageBox(kAlertBox, text, SParam(), SParam(), SParam(), SParam());
}

}  // namespace

int CIOSHelper::s_nUpdateWaitMs = 5000;

bool CIOSHelper::UpdateWaiting() { return g_updateWaiting.load(); }

void CIOSHelper::DoPtListInfo(const std::string& url, const std::string&, const PlatformMap& info,
                              const std::string&) {
    m_strUpdateURL = url;
    m_mapPtInfo = info;
    AlterViewUpdate("检测到有新版本\n是否更新？");
}

bool CIOSHelper::doCheckUpDateEx(const std::string& appVersion, const std::string& newVersion,
                                 const std::string& url, const std::string& extra, PlatformMap& info) {
    if (appVersion == newVersion) return false;
    DoPtListInfo(url, newVersion, PlatformMap(info), extra);
    cocos2d::CCLog("准备版本更新");
    return true;
}

void CIOSHelper::DoUpdateVersion() {
    // A second answer while the first waits changes nothing.
    if (g_updateWaiting.exchange(true)) return;
    OpenSystemURL(m_strUpdateURL);
    const int waitMs = s_nUpdateWaitMs > 0 ? s_nUpdateWaitMs : 0;
    try {
        std::thread([waitMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
            CallBackInfoEx info;
            info.pFunc = &OnUpdateWaitOver;
            GetCallBackFunctionMgr()->AddCallBackInfo(info);
        }).detach();
    } catch (const std::exception&) {
        // No thread: go on at once rather than never.
        OnUpdateWaitOver(0, nullptr);
    }
}

void CIOSHelper::CancleUpdateVersion() {
    cocos2d::CCLog("取消更新");
    PlatformMap values;
    callback(6, values);
}

void CIOSHelper::UpdataVersion(PlatformMap& info) { callback(1, info); }
