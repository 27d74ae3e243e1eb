// The bridge between the game and the platform side.
// Least version: the start-up and foreground calls, the platform operations the assets procedure
// starts by name, and the device queries; the application-shell work completes it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class CPlatformHelper {
public:
    // Created on the first call.
    static CPlatformHelper* sharedHelper();
    void enterForeground() {}

    // Starts a platform operation by name: "pt" (platform information), "login" (sign-in) and
    // "server" (server list). Results come back later on the main thread.
    void call(const char* name);
    // A named call with its values for the platform side (logged here).
    void call(const char* name, const std::map<std::string, std::string>& values);
    // 0 for the publisher platform's helper, -1 for the plain helper.
    int getPlatform() const { return m_nPlatform; }
    void setPlatform(int platform) { m_nPlatform = platform; }
    // The platform's channel (SP) id; empty on the plain helper.
    std::string getSPID() const { return m_strSPID; }
    void setSPID(const std::string& spid) { m_strSPID = spid; }
    // Whether the login screen offers the change-account button (true until the platform says no).
    bool IsChangeAccountShow() const { return m_bChangeAccountShow; }
    void SetChangeAccountShow(bool show) { m_bChangeAccountShow = show; }
    // Runs the parameter function registered under name on params: "selectServer" puts "S" in
    // front of "servername". 1 when none is registered.
    int getParam(const std::string& name, std::map<std::string, std::string>& params) {
        if (name == "selectServer") {
            auto it = params.find("servername");
            if (it != params.end()) it->second = "S" + it->second;
        }
        return 1;
    }
    // The client version text ("1.0.0" unless the bundle says otherwise).
    std::string GetVersion() const { return m_strVersion; }
    void SetVersion(const std::string& version) { m_strVersion = version; }
    // Processor cores of the device.
    int getCpuNum();
    // Free memory in bytes; 0 when it cannot be read.
    std::uint64_t getMensFree();

private:
    int m_nPlatform = -1;
    std::string m_strVersion = "1.0.0";
    std::string m_strSPID;
    bool m_bChangeAccountShow = true;
};
