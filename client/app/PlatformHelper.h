// The bridge between the game and the platform side: device queries, named platform calls,
// numbered callbacks with text maps, and parameter functions by name. The instance is made on
// first use by the registered factory; the base answers every operation neutrally so that a build
// without a platform still runs.
#pragma once

#include <cstdint>
#include <map>
#include <string>

typedef std::map<std::string, std::string> PlatformMap;
typedef void (*PlatformCallBack)(PlatformMap&);
typedef bool (*PlatformParamFunc)(PlatformMap&);

class CPlatformHelper {
public:
    CPlatformHelper();
    // Created on the first call by the registered factory, then its callbacks and parameter
    // functions are registered. Never null.
    static CPlatformHelper* sharedHelper();

    virtual int getCpuNum();
    // Free memory in bytes; 0 when it cannot be read.
    virtual std::uint64_t getMensFree();
    virtual int phoneNetType() { return 1; }
    virtual std::string getOSVersion() { return "0"; }
    virtual std::string getPhoneNum() { return "00-00-00-00-00-00-00-00"; }
    virtual std::string getNetType() { return "0"; }
    virtual const char* startRecording() { return ""; }
    virtual void stopRecording() {}
    virtual const char* getAndroidPhoneInfo() { return ""; }
    virtual const char* getPhoneModle() { return ""; }
    virtual void copyStr2Clipboard(char*) {}
    virtual void shareToQQ(char*, char*, char*, char*) {}
    virtual void testmap(PlatformMap&) {}
    // Runs the callback registered under id (nothing when none).
    virtual void callback(int id, PlatformMap& values);
    // "pt" -> callback 1, "login" -> callback 2, "checkupdate" -> callback 11; others nothing.
    virtual void call(const char* name);
    virtual void call(const char* name, PlatformMap& values);
    // A null function is ignored and leaves an earlier entry in place.
    virtual void regisiter(int id, PlatformCallBack fn);
    virtual void registerParamFunc(const std::string& name, PlatformParamFunc fn);
    // The registered function's answer; true (map untouched) when none is registered.
    virtual bool getParam(const std::string& name, PlatformMap& values);
    // 0 for the publisher platform's helper, -1 for the plain helper.
    virtual int getPlatform() { return m_nPlatform; }
    // The platform's channel (SP) id; empty on the plain helper.
    virtual std::string getSPID() { return m_strSPID; }
    virtual bool WavToAmr(const std::string&, const std::string&) { return true; }
    virtual bool AmrToWav(const std::string&, const std::string&) { return true; }
    virtual void enterForeground() {}
    virtual bool CheckToken(PlatformMap&) { return true; }
    virtual void CancalUpdataVersion(PlatformMap&) {}
    virtual void UpdataVersion(PlatformMap&) {}
    virtual bool IsEnterGamed() { return true; }
    virtual void DoUpdateVersion() {}
    virtual void CancleUpdateVersion() {}
    // The login server number while the start-up procedure exists, else "1".
    virtual std::string GetServerIndex();
    // The client version text.
    virtual std::string GetVersion();
    // Step 8 / 9 on the start-up loading screen.
    virtual void InitSDK();
    virtual void InitSDKSucceed();
    // 1 while the build is under the store's review (the quit button is not offered), else 0.
    virtual int IsCheckVersion() { return m_nCheckVersion; }
    virtual void SetCheckVersion(int flag) { m_nCheckVersion = flag; }
    virtual void MemoryWaring();
    // Prepares the recording and downloaded-chunk folders and their search paths.
    virtual void PlatFromInit();
    virtual bool IsAppStore() { return m_bAppStore; }
    virtual bool IsNeedCallBackExit() { return m_bNeedCallBackExit; }
    // Whether the login screen offers the change-account button (true until the platform says no).
    virtual bool IsChangeAccountShow() { return m_bChangeAccountShow; }

    // Setters for the start-up code and tests.
    void setPlatform(int platform) { m_nPlatform = platform; }
    void setSPID(const std::string& spid) { m_strSPID = spid; }
    void SetChangeAccountShow(bool show) { m_bChangeAccountShow = show; }
    // Overrides the configured version (empty: the configuration's again).
    void SetVersion(const std::string& version) { m_strVersion = version; }

    std::map<int, PlatformCallBack> m_mapCallBack;
    std::map<std::string, PlatformParamFunc> m_mapParamFunc;
    bool m_bAppStore = false;
    bool m_bNeedCallBackExit = false;
    bool m_bChangeAccountShow = true;
    bool m_bShowCenter = true;

    static CPlatformHelper* m_singleton;

protected:
    int m_nPlatform = -1;
    std::string m_strSPID;
    std::string m_strVersion;
    int m_nCheckVersion = 0;
};

class CPlatformHelperFactory {
public:
    virtual ~CPlatformHelperFactory() {}
    // A new helper object.
    virtual CPlatformHelper* getHelper() { return new CPlatformHelper(); }
    // The registered factory; a plain one is registered when none is.
    static CPlatformHelperFactory* sharedHelperFactory();
    // Registers this factory unless one is registered already.
    void registerFactory();
    static void clearFactory();
};

// Registered for each platform kind when the helper is made (platform callbacks, pay parameters).
void registerPlatformCallBack(int kind);
void registerPlatformParamFunc(int kind);
