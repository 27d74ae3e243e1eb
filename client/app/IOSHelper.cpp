#include "IOSHelper.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/utsname.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>

#include "AmrCodec.h"
#include "Analytics.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "PlatformInfoRequest.h"
#include "core/GameProcedure.h"
#include "res/AssetsManager.h"
#include "res/CallBackFunctionMgr.h"
#include "res/FileInterFace.h"
#include "ui/UIDefine.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kConfigFile = "config_varnel.xml";
const char* const kDeviceIdFile = "device_id";
// The message box of plain notices.
const int kAlertBox = 74;

int DefaultNetworkStatus() { return 1; }
NetworkStatusProvider g_netProvider = &DefaultNetworkStatus;

// Registered before main; a factory registered earlier (the publisher build's) keeps its place.
struct IOSFactoryRegistration {
    IOSFactoryRegistration() {
        static CIOSHelperFactory s_factory;
        s_factory.registerFactory();
    }
} s_iosFactory;

bool IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isxdigit((unsigned char)text[i])) return false;
    }
    return true;
}

std::string NewUuid() {
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = (unsigned char)(device() & 0xff);
    bytes[6] = (unsigned char)((bytes[6] & 0x0f) | 0x40);
    bytes[8] = (unsigned char)((bytes[8] & 0x3f) | 0x80);
    char text[37];
    snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
             bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
             bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Worker replies of the server-list requests, on the main thread.
void DeliverReply(long long ok, void* reply, bool channel) {
    std::unique_ptr<std::string> text(static_cast<std::string*>(reply));
    CIOSHelper* helper = CIOSHelper::shareIOSHelper();
    if (!helper) return;
    if (ok == 0 || !text) {
        AlterViewMsg("\xe7\xbd\x91\xe7\xbb\x9c\xe8\xbf\x9e\xe6\x8e\xa5\xe5\xa4\xb1\xe8\xb4\xa5");  // 网络连接失败
        cocos2d::CCLog(channel ? "渠道服务器列表请求失败" : "服务器列表请求失败");
        return;
    }
    helper->DeliverServerList(*text, channel);
}
void OnNormalListReply(long long ok, void* reply) { DeliverReply(ok, reply, false); }
void OnChannelListReply(long long ok, void* reply) { DeliverReply(ok, reply, true); }

void OnUpdateInfoReply(long long ok, void* reply) {
    std::unique_ptr<std::string> text(static_cast<std::string*>(reply));
    CPlatformHelper* helper = CPlatformHelper::sharedHelper();
    PlatformMap values;
    // After failed tries the login procedure goes on with an empty patch list.
    if (ok != 0 && text) values["patch_list"] = *text;
    helper->callback(11, values);
}

// The plain build has no publisher sign-in: the game's own account screen signs the player in,
// so the platform step reports success at once (on a later frame, as a platform would).
void OnPlainLogin(long long, void*) {
    PlatformMap values;
    CPlatformHelper::sharedHelper()->CPlatformHelper::callback(2, values);
}

// No list address in the plain build: the login screen reads the table from the resource address.
void OnPlainServerList(long long, void*) {
    PlatformMap values;
    CPlatformHelper::sharedHelper()->callback(3, values);
}

void Later(void (*fn)(long long, void*)) {
    CallBackInfoEx info;
    info.pFunc = fn;
    GetCallBackFunctionMgr()->AddCallBackInfo(info);
}

}  // namespace

void LinkDeviceHelperFactory() {}

CPlatformHelper* CIOSHelperFactory::getHelper() { return new CIOSHelper(); }

void SetNetworkStatusProvider(NetworkStatusProvider provider) {
    g_netProvider = provider ? provider : &DefaultNetworkStatus;
}

void AlterViewMsg(const std::string& text) {
    cocos2d::CCLog("alert: %s", text.c_str());
    if (UIManager()) UIManager()->CreateMessageBox(kAlertBox, text, SParam(), SParam(), SParam(), SParam());
}

std::string UIDeviceInfo::macaddress() {
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        cocos2d::CCLog("Error: getifaddrs error");
        return std::string();
    }
    std::string result;
    for (struct ifaddrs* it = list; it && result.empty(); it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET || (it->ifa_flags & IFF_LOOPBACK)) continue;
        const struct sockaddr_ll* link = reinterpret_cast<const struct sockaddr_ll*>(it->ifa_addr);
        if (link->sll_halen != 6) continue;
        char text[18];
        snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", link->sll_addr[0], link->sll_addr[1],
                 link->sll_addr[2], link->sll_addr[3], link->sll_addr[4], link->sll_addr[5]);
        result = text;
    }
    freeifaddrs(list);
    return result;
}

CIOSHelper::CIOSHelper() {}

CIOSHelper* CIOSHelper::shareIOSHelper() { return dynamic_cast<CIOSHelper*>(CPlatformHelper::sharedHelper()); }

int CIOSHelper::phoneNetType() {
    const int status = g_netProvider();
    return status == 1 || status == 2 ? status : 0;
}

std::string CIOSHelper::getNetType() {
    switch (g_netProvider()) {
        case 0: return "0";
        case 1: return "2";
        case 2: return "1";
        default: return "-1";
    }
}

std::string CIOSHelper::getOSVersion() {
    struct utsname name;
    if (uname(&name) != 0) return "200";
    // Major times ten plus the first digit of the minor number: "6.1.0-amd64" -> 61.
    const char* text = name.release;
    char* end = nullptr;
    const long major = strtol(text, &end, 10);
    long minor = 0;
    if (end && *end == '.' && isdigit((unsigned char)end[1])) minor = end[1] - '0';
    return "20" + std::to_string(major < 0 ? 0 : major * 10 + minor);
}

std::string CIOSHelper::getPhoneNum() {
    // Never the machine id or a hardware address: a random id of this installation.
    const std::string idfa = GetIDFA();
    return idfa.empty() ? GetIDFV() : idfa;
}

std::string CIOSHelper::GetIDFV() {
    const std::string path = cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + kDeviceIdFile;
    {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && IsUuid(id)) return id;
    }
    const std::string id = NewUuid();
    std::ofstream out(path, std::ios::trunc);
    if (out) out << id << "\n";
    if (!out) cocos2d::CCLog("device id: %s cannot be written; a new id each launch", path.c_str());
    return id;
}

std::string CIOSHelper::GetVersion() {
    if (!m_strVersion.empty()) return m_strVersion;
    const std::string version = CFileInterFace::GetXMLNodeValue(kConfigFile, "version", "");
    return version.empty() ? "1.0.0" : version;
}

void CIOSHelper::callback(int id, PlatformMap& values) {
    if (id != 2) {
        CPlatformHelper::callback(id, values);
        return;
    }
    CPlatformHelper* shared = CPlatformHelper::sharedHelper();
    values["simSerialNumber"] = shared->getPhoneNum();
    values["os_version"] = shared->getOSVersion();
    values["netType"] = shared->getNetType();
    values["data_main_gameuser"] = values["userid"];
    m_strSDKUserID = values["userid"];
    values["data_username"] = values["username"];
    m_strSDKUser = values["username"];
    if (m_strSDKUser.empty()) {
        AlterViewMsg("SDK账号名为空，请联系GM");
        return;
    }
    if (m_strSDKUserID.empty()) {
        AlterViewMsg("SDK账号ID为空，请联系GM");
        return;
    }
    values["spid"] = getSPID();
    CPlatformHelper::callback(2, values);
}

void CIOSHelper::call(const char* name) {
    if (!name || !*name) return;
    if (strcmp(name, "login") == 0) {
        doLogin();
    } else if (strcmp(name, "relogin") == 0) {
        doChangeAccount();
    } else if (strcmp(name, "center") == 0) {
        doAccountCenter();
    } else if (strcmp(name, "pt") == 0) {
        doCheckPtInfo();
    } else if (strcmp(name, "server") == 0) {
        doGetServerList();
    } else if (strcmp(name, "checkupdate") == 0) {
        doCheckUpdateInfo();
    } else if (strcmp(name, "exit") == 0) {
        PlatformMap values;
        callback(6, values);
    }
}

void CIOSHelper::call(const char* name, PlatformMap& values) {
    if (!name || !*name) return;
    if (strcmp(name, "pay") == 0)
        doPay(values);
    else if (strcmp(name, "entergame") == 0)
        doEnterGame(values);
    else if (strcmp(name, "paymoney") == 0)
        DoHaveDrawYB(values);
}

void CIOSHelper::doPay(PlatformMap& params) {
    OnPayStart();
    SDKPay(params);
    long long seconds = (long long)time(nullptr);
    if (seconds <= m_nLastOrderSeconds) seconds = m_nLastOrderSeconds + 1;
    m_nLastOrderSeconds = seconds;
    m_strPayOrderID = std::to_string(seconds) + "_" + GetGameUser();
}

void CIOSHelper::OnPayStart() { cocos2d::CCLog("payment started"); }

void CIOSHelper::OntherInit() {
    const std::string appId = CFileInterFace::GetXMLNodeValue(kConfigFile, "AnalyticsID", "");
    if (appId.empty()) AlterViewMsg("统计应用ID未配置，请检查配置文件");
    CAnalytics::Shared()->Start(appId, CPlatformHelper::sharedHelper()->getSPID());
}

void CIOSHelper::doEnterGame(PlatformMap& params) {
    CAnalytics::Shared()->Account(GetGameUser());
    auto it = params.find("servername");
    if (it != params.end() && !it->second.empty()) CAnalytics::Shared()->GameServer("Vandor" + it->second + "服");
    m_strPayOrderID.clear();
}

void CIOSHelper::DoHaveDrawYB(PlatformMap& params) {
    if (m_strPayOrderID.empty()) return;
    auto it = params.find("money");
    const std::string money = it == params.end() ? std::string() : it->second;
    // Ten ingots make one yuan; text without a leading number counts as 0.
    double yuan = strtod(money.c_str(), nullptr) / 10.0;
    if (!std::isfinite(yuan)) yuan = 0;
    // The money text is a value in the item name, never a format.
    CAnalytics::Shared()->ChargeRequest(m_strPayOrderID, "Tolvan" + money + "元宝", yuan, "CNY", yuan * 10.0,
                                        "支付宝");
    CAnalytics::Shared()->ChargeSuccess(m_strPayOrderID);
    m_strPayOrderID.clear();
}

bool CIOSHelper::WavToAmr(const std::string& wavPath, const std::string& amrPath) {
    return PlatformWavToAmr(wavPath, amrPath);
}

bool CIOSHelper::AmrToWav(const std::string& amrPath, const std::string& wavPath) {
    return PlatformAmrToWav(amrPath, wavPath);
}

void CIOSHelper::doLogin() { Later(&OnPlainLogin); }

void CIOSHelper::OnPayEnd() {
    PlatformMap values;
    callback(9, values);
}

bool CIOSHelper::doCheckPtInfo() { return DoCheckPtInfo(); }

bool CIOSHelper::doCheckUpdateInfo() {
    const std::string base = CFileInterFace::GetXMLNodeValue(kConfigFile, "UpdateInfoURL", "");
    if (base.empty()) {
        cocos2d::CCLog("update information: no UpdateInfoURL configured");
        return false;
    }
    return getAssetsManager()->requestThreadCallBack(base + "version.txt", &OnUpdateInfoReply, nullptr);
}

bool CIOSHelper::doGetServerList() {
    if (GetVersion() != m_strSPVersion) return doGetNormalServerList();
    return doGetSPServerList();
}

bool CIOSHelper::doGetNormalServerList() {
    const std::string base = CFileInterFace::GetXMLNodeValue(kConfigFile, "ServerURL", "");
    if (base.empty()) {
        if (getPlatform() == -1) {
            Later(&OnPlainServerList);
            return true;
        }
        AlterViewMsg("服务器列表地址读取失败，请检查配置表中服务器地址是否正确");
        return false;
    }
    cocos2d::CCLog("准备请求常规服务器列表信息");
    return getAssetsManager()->requestThreadCallBack(base + "?spid=" + getSPID(), &OnNormalListReply, nullptr);
}

bool CIOSHelper::doGetSPServerList() {
    if (m_strSPServerListURL.empty()) {
        AlterViewMsg("渠道服务器地址初始化错误，请检查平台配置文件");
        return false;
    }
    // Addresses from server data are fetched, never opened or run.
    if (m_strSPServerListURL.compare(0, 7, "http://") != 0 && m_strSPServerListURL.compare(0, 8, "https://") != 0) {
        AlterViewMsg("渠道服务器地址初始化错误，请检查平台配置文件");
        return false;
    }
    cocos2d::CCLog("准备请求渠道服务器列表信息");
    return getAssetsManager()->requestThreadCallBack(m_strSPServerListURL, &OnChannelListReply, nullptr);
}

bool CIOSHelper::CutServerListData(const std::string& reply, std::string& data) {
    static const char kKey[] = "\"data\":";
    const size_t at = reply.find(kKey);
    if (at == std::string::npos) return false;
    data = reply.substr(at + sizeof(kKey) - 1);
    return true;
}

bool CIOSHelper::DeliverServerList(const std::string& reply, bool channel) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors)) {
        // The list itself is never logged.
        cocos2d::CCLog("server list reply is not JSON (%u bytes)", (unsigned)reply.size());
        AlterViewMsg(channel ? "解析渠道服务器列表Json错误" : "解析服务器列表Json错误，请联系GM");
        return false;
    }
    const Json::Value* status = root.isObject() ? root.find("status", "status" + 6) : nullptr;
    if (!status || !status->isInt() || status->asInt() != 1) {
        const Json::Value* msg = root.isObject() ? root.find("msg", "msg" + 3) : nullptr;
        const std::string text = msg && msg->isString() ? msg->asString() : std::string();
        // The server's text is a value here, never a format.
        AlterViewMsg((channel ? "解析渠道服务器列表状态错误，状态码:" : "服务器列表信息状态错误 错误类型 = ") + text);
        return false;
    }
    std::string data;
    if (!CutServerListData(reply, data)) {
        AlterViewMsg(channel ? "渠道服务器列表信息错误,没有找到data值" : "服务器列表信息错误,没有找到数据");
        return false;
    }
    PlatformMap values;
    values["server_list_data"] = data;
    callback(3, values);
    SetEnterGameFlag(true);
    cocos2d::CCLog("服务器列表请求成功");
    return true;
}
