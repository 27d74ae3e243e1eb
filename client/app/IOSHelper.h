// The device helper of this build: device queries from the host, the named platform calls, the
// sign-in fields, and the HTTP work (platform information, update information, server lists),
// which runs on workers and answers on the main thread through the callback queue.
#pragma once

#include <json/json.h>

#include <string>

#include "PlatformHelper.h"

// Host network state: 0 not reachable, 1 Wi-Fi, 2 mobile network.
typedef int (*NetworkStatusProvider)();
// Replaces the provider (null: the default, which reports a connection).
void SetNetworkStatusProvider(NetworkStatusProvider provider);

// Alerts of the platform layer go to the message-box screen.
void AlterViewMsg(const std::string& text);

class CIOSHelperFactory : public CPlatformHelperFactory {
public:
    CPlatformHelper* getHelper() override;
};

class UIDeviceInfo {
public:
    // "AA:BB:CC:DD:EE:FF" of the first non-loopback interface with a hardware address, or empty.
    static std::string macaddress();
};

class CIOSHelper : public CPlatformHelper {
public:
    CIOSHelper();
    // The shared helper when it is one of these, else null.
    static CIOSHelper* shareIOSHelper();

    int phoneNetType() override;
    std::string getOSVersion() override;
    std::string getPhoneNum() override;
    std::string getNetType() override;
    void callback(int id, PlatformMap& values) override;
    void call(const char* name) override;
    void call(const char* name, PlatformMap& values) override;
    bool IsEnterGamed() override { return m_bEnterGamed; }
    // Voice files: WAV <-> AMR-NB 12.2k.
    bool WavToAmr(const std::string& wavPath, const std::string& amrPath) override;
    bool AmrToWav(const std::string& amrPath, const std::string& wavPath) override;
    std::string GetVersion() override;

    virtual void doLogin();
    virtual void doChangeAccount() {}
    virtual void doAccountCenter() {}
    // Starts a payment and keeps its order id.
    virtual void doPay(PlatformMap& params);
    virtual void SDKPay(PlatformMap&) {}
    virtual void SDKPayEnd() { OnPayEnd(); }
    virtual void OnPayStart();
    virtual void OnPayEnd();
    virtual bool doCheckPtInfo();
    virtual bool doCheckUpdateInfo();
    // The channel list when the platform named this version for it, else the normal list.
    virtual bool doGetServerList();
    // Both start the fetch on a worker; false when it cannot start (an alert says why). The
    // reply is checked on the main thread and handed to callback 3.
    virtual bool doGetNormalServerList();
    virtual bool doGetSPServerList();
    virtual void SendIOSMessage(const std::string&) {}
    virtual void SetEnterGameFlag(bool flag) { m_bEnterGamed = flag; }
    virtual void GetOtherPlatFormInfo(const Json::Value&, PlatformMap&) {}
    virtual std::string GetSDKUser() { return m_strSDKUser; }
    virtual std::string GetSDKUserID() { return m_strSDKUserID; }
    virtual std::string GetGameUser() { return GetSDKUserID() + "_" + getSPID(); }
    virtual bool handleOpenURL(const std::string&) { return true; }
    virtual void ParseURL(const std::string&) {}
    virtual bool handleOpenURL(const std::string&, const std::string&) { return true; }
    virtual bool IsInitSDKFinish() { return false; }
    // Analytics: start at launch, the account and server at the game server's login answer, and
    // a charge once per started payment.
    virtual void OntherInit();
    virtual void doEnterGame(PlatformMap& params);
    virtual void DoHaveDrawYB(PlatformMap& params);
    virtual std::string GetMacAddress() { return UIDeviceInfo::macaddress(); }
    // No advertising identifier on this host.
    virtual std::string GetIDFA() { return std::string(); }
    // A random id made once and kept in the writable folder.
    virtual std::string GetIDFV();

    // The update offer: keeps the address and the map, then asks the player (update alert).
    virtual void DoPtListInfo(const std::string& url, const std::string& version, const PlatformMap& info,
                              const std::string& extra);
    // Offers the update when the versions differ as texts; whether it was offered.
    virtual bool doCheckUpDateEx(const std::string& appVersion, const std::string& newVersion,
                                 const std::string& url, const std::string& extra, PlatformMap& info);
    // "Update": opens the kept address (https only), then callback 1 runs with the kept map
    // after the wait, which runs on a worker so the frame loop goes on meanwhile.
    void DoUpdateVersion() override;
    // "Cancel": the game exits (callback 6).
    void CancleUpdateVersion() override;
    void UpdataVersion(PlatformMap& info) override;
    // The wait between opening the installer address and going on (5 s; tests shorten it).
    static int s_nUpdateWaitMs;
    // Whether an accepted update is still waiting to go on.
    static bool UpdateWaiting();

    // Main thread: checks a server-list reply and runs callback 3; whether it ran.
    bool DeliverServerList(const std::string& reply, bool channel);
    // The value handed on: the reply from just after the first "data": to its end.
    static bool CutServerListData(const std::string& reply, std::string& data);

    std::string m_strSPVersion;
    std::string m_strSPServerListURL;
    std::string m_strSDKUserID;
    std::string m_strSDKUser;
    bool m_bEnterGamed = false;
    std::string m_strUpdateURL;
    PlatformMap m_mapPtInfo;
    std::string m_strPayOrderID;
    // Seconds part of the last order id: a later one in the same second takes the next number,
    // so order ids never repeat.
    long long m_nLastOrderSeconds = 0;
};
