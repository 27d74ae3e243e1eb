#include "PlatformCallbackDefine.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "CCCommon.h"
#include "IOSHelper.h"
#include "PlatformInfoRequest.h"
#include "core/Common.h"
#include "core/GamePro_Login.h"
#include "core/GameProcedure.h"
#include "object/AllMgr.h"
#include "res/AssetsMgr.h"
#include "res/DataBaseSystem.h"
#include "res/FileInterFace.h"
#include "res/GamePro_Assets.h"
#include "screens/charsel/LoadingAssetsState.h"
#include "screens/settings/SystemState.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kConfigFile = "config_varnel.xml";
const int kServerTableId = 5001;
const int kLoginScreen = 4;
const int kRechargeScreen = 187;

// Absent keys read as empty without being added.
std::string Value(const PlatformMap& values, const char* key) {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

bool Has(const PlatformMap& values, const char* key) { return values.find(key) != values.end(); }

void ShowVersionLine() {
    // "客户端版本:" (GBK) and the version on the start-up loading screen.
    LoadingAssetsState()->SetAttr(ATTRIB_CAPTION,
                                  GBKToUtf8("\xbf\xcd\xbb\xa7\xb6\xcb\xb0\xe6\xb1\xbe\x3a") +
                                      CGamePro_Assets::m_ClientVersion,
                                  "Dialog_LoadingAssets", "StaticText_Content1");
}

std::string CleanText(const Json::Value& value) {
    std::string text = value.isString() ? value.asString() : std::string();
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string Number(const Json::Value& value) { return std::to_string(value.isInt() ? value.asInt() : 0); }

}  // namespace

// Registry access for replacing table 5001 whole: the members are reached through member
// pointers, which a derived class may name.
class CServerTableRebuild : public CDataBaseSystem {
public:
    // Under the registry's lock: registers table under id and gives back the one it replaces.
    static CDataBase* Swap(CDataBaseSystem& system, int id, CDataBase* table) {
        std::lock_guard<std::recursive_mutex> lock(system.*(&CServerTableRebuild::m_lock));
        std::map<int, CDataBase*>& tables = system.*(&CServerTableRebuild::m_mapDataBaseBuf);
        CDataBase* old = nullptr;
        auto it = tables.find(id);
        if (it != tables.end()) {
            old = it->second;
            tables.erase(it);
        }
        if (table) tables[id] = table;
        return old;
    }
};

std::string BuildServerTableText(const Json::Value& list) {
    std::string text =
        "INT\tSTRING\tSTRING\tINT\tINT\tSTRING\tSTRING\tSTRING\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\n"
        "#id\tname\tip\tport\tareaid\tareaname\ttelip\tcncip\tlang\ttime\tsign\tisingot\tserverstatue\t"
        "writenamestatus\n";
    if (!list.isArray() && !list.isObject()) return text;
    for (const Json::Value& server : list) {
        const bool object = server.isObject();
        auto field = [&](const char* key) { return object ? server[key] : Json::Value(); };
        const std::string tel = CleanText(field("tel_ip"));
        const std::string cells[14] = {
            Number(field("num")),      CleanText(field("name")),     tel,
            Number(field("port")),     Number(field("areaid")),      CleanText(field("areaname")),
            tel,                       CleanText(field("cnc_ip")),   CleanText(field("lang")),
            Number(field("time")),     CleanText(field("sign")),     Number(field("stop_pay")),
            Number(field("status")),   Number(field("writestatus")),
        };
        for (int i = 0; i < 14; ++i) {
            text += cells[i];
            text += i == 13 ? '\n' : '\t';
        }
    }
    return text;
}

bool ReplaceServerTable(const std::string& text) {
    CDataBaseSystem* system = CGameProcedure::s_pDataBaseSystem;
    if (!system) {
        cocos2d::CCLog("server table: no table registry");
        return false;
    }
    std::unique_ptr<CDataBase> fresh(new CDataBase(kServerTableId));
    // The reader wants the closing zero byte counted.
    if (text.empty() || !fresh->GetDBCFile()->OpenFromMemory(text.c_str(), text.c_str() + text.size() + 1, "server.txt")) {
        cocos2d::CCLog("server table: the list could not be read; the previous table stays");
        return false;
    }
    cocos2d::CCLog("Open server success!");
    delete CServerTableRebuild::Swap(*system, kServerTableId, fresh.release());
    return true;
}

// ---------------------------------------------------------------- id 1

void OnKQPtInfo(PlatformMap& values) {
    cocos2d::CCLog("get pt info success!!! ");
    if (Has(values, "conf_cocos2d_update")) CGamePro_Assets::m_ResourseURL = Value(values, "conf_cocos2d_update");
    if (Has(values, "chunkres_url")) CGamePro_Assets::m_ResServerURL = Value(values, "chunkres_url");
    const std::string patches = Value(values, "conf_cocos2d_version");
    CPlatformHelper* helper = CPlatformHelper::sharedHelper();
    if (CGamePro_Assets* assets = CGameProcedure::s_pProcAssets) {
        assets->m_Spid = helper->getSPID();
        assets->m_NetLine = Value(values, "data_main_line");
        assets->m_DriverID = Value(values, "simSerialNumber");
        const std::string os = Value(values, "os_version");
        if (!os.empty()) assets->m_OsType = atoi(os.c_str());
        const std::string net = Value(values, "netType");
        if (!net.empty()) assets->m_NetType = atoi(net.c_str());
    }
    CGamePro_Assets::m_ClientVersion = helper->GetVersion();
    if (Value(values, "quiet_update") == "true") LoadingAssetsState()->m_bQuietUpdate = true;
    if (Has(values, "exitcallback") && Value(values, "exitcallback") == "true") helper->m_bNeedCallBackExit = true;
    if (Has(values, "show_change_account") && Value(values, "show_change_account") == "false")
        helper->m_bChangeAccountShow = false;
    if (Has(values, "show_center") && Value(values, "show_center") == "false") helper->m_bShowCenter = false;
    ShowVersionLine();
    if (CGamePro_Assets* assets = CGameProcedure::s_pProcAssets) {
        assets->m_PatchInfo = patches;
        assets->SetStatus(CGamePro_Assets::STATUS_PATCH);
    }
}

void OnPtResult(PlatformMap& values) { OnPtResult(Value(values, "patch_list")); }

// ---------------------------------------------------------------- id 2

void OnKQLoginResult(PlatformMap& values) {
    cocos2d::CCLog("login success!!!");
    if (CGamePro_Assets* assets = CGameProcedure::s_pProcAssets) {
        assets->m_GameUser = Value(values, "data_main_gameuser") + "_" + CPlatformHelper::sharedHelper()->getSPID();
        assets->m_UserName = Value(values, "data_username");
        assets->SetStatus(CGamePro_Assets::STATUS_SERVERLIST);
    }
    cocos2d::CCLog("reqeust asset start");
    CAssetsMgr::GetMe()->RequestServerVersion();
}

void OnLoginResult(PlatformMap&) {
    if (CGameProcedure::s_pProcAssets) CGameProcedure::s_pProcAssets->SetStatus(CGamePro_Assets::STATUS_DONE);
    CAssetsMgr::GetMe()->RequestServerVersion();
}

// ---------------------------------------------------------------- id 3

void OnKQServerList(PlatformMap& values) {
    const std::string data = Value(values, "server_list_data");
    // Server texts are not logged: only the size.
    cocos2d::CCLog("request serverlist success (%u bytes)", (unsigned)data.size());
    Json::Value list;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // The list is followed by the rest of the reply (at least a closing brace).
    builder["failIfExtra"] = false;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(data.data(), data.data() + data.size(), &list, &errors)) {
        cocos2d::CCLog(" onServerList failed! the list is not JSON");
        return;
    }
    ReplaceServerTable(BuildServerTableText(list));
    if (CGameProcedure::s_pProcAssets) CGameProcedure::s_pProcAssets->SetStatus(CGamePro_Assets::STATUS_DONE);
    if (UIManager()) UIManager()->SetNextLogicEvent(kLoginScreen, "UpdateServerList");
}

void OnServerListResult(PlatformMap& values) {
    const std::string text = Value(values, "server_list_data");
    cocos2d::CCLog("OnServerListResult start (%u bytes)", (unsigned)text.size());
    if (!text.empty()) ReplaceServerTable(text);
    if (CGameProcedure::s_pProcAssets) CGameProcedure::s_pProcAssets->SetStatus(CGamePro_Assets::STATUS_DONE);
    if (UIManager()) UIManager()->SetEvent(kLoginScreen, "UpdateServerList");
}

// ---------------------------------------------------------------- other ids

void OnNetChange(PlatformMap& values) {
    cocos2d::CCLog("enter OnNetChange");
    for (const auto& entry : values) cocos2d::CCLog("enter net %s\n", entry.second.c_str());
}

void OnExit(PlatformMap&) {
    // The game-data managers go first; the process-wide systems end with the process.
    AllMgr()->ReleaseReloginObjMgr();
    exit(0);
}

void OnBackLoginEx(PlatformMap&) {
    CGameProcedure::s_szGameUser.clear();
    CGameProcedure::s_szUserID.clear();
    CGameProcedure::s_nLoginServerID = 0;
    SystemState()->OnHeroLoginBack(nullptr);
}

void OnAppStoreInfo(PlatformMap&) {
    if (UIManager()) UIManager()->ShowState(kRechargeScreen);
}

void OnPayOk(PlatformMap&) {
    // The ingot hand-over request belongs to the player module's payment work.
    cocos2d::CCLog("payment finished");
}

void PayWait(PlatformMap& values) {
    if (!Has(values, "Flag")) return;
    if (UIManager()) UIManager()->SetEvent(kRechargeScreen, "PayWait", Value(values, "Flag") == "true");
}

// ---------------------------------------------------------------- id 11

void OnKQUpdateInfoResult(PlatformMap& values) {
    if (Has(values, "conf_cocos2d_update")) {
        CGamePro_Assets::m_ResourseURL = Value(values, "conf_cocos2d_update");
        CGamePro_Assets::m_ResServerURL = Value(values, "conf_cocos2d_update");
    }
    if (Has(values, "chunkres_url")) CGamePro_Assets::m_ResServerURL = Value(values, "chunkres_url");
    if (CGamePro_Login* login = CGameProcedure::s_pProcLogIn) {
        login->m_strPatchInfo = Value(values, "conf_cocos2d_version");
        login->SetStatus(CGamePro_Login::STATUS_DOWNLOAD);
    }
}

void OnUpdateInfoResult(PlatformMap& values) {
    CGamePro_Assets::m_ResourseURL = CFileInterFace::GetXMLNodeValue(kConfigFile, "UpdateInfoURL", "");
    // The helper fetched "version.txt" on a worker; the frame loop never waits for it.
    if (CGamePro_Login* login = CGameProcedure::s_pProcLogIn) {
        login->m_strPatchInfo = Value(values, "patch_list");
        login->SetStatus(CGamePro_Login::STATUS_DOWNLOAD);
    }
}

// ---------------------------------------------------------------- registration

bool getSelectServerParam(PlatformMap& values) {
    values["servername"] = "S" + values["servername"];
    return true;
}

void registerPlatformCallBack(int kind) {
    CPlatformHelper* helper = CPlatformHelper::sharedHelper();
    if (kind == 0 || kind == 1) {
        helper->regisiter(1, &OnKQPtInfo);
        helper->regisiter(2, kind == 0 ? &OnKQLoginResult : &OnLoginResult);
        helper->regisiter(3, &OnKQServerList);
        helper->regisiter(5, &OnNetChange);
        helper->regisiter(6, &OnExit);
        helper->regisiter(7, &OnBackLoginEx);
        helper->regisiter(8, &OnAppStoreInfo);
        helper->regisiter(9, &OnPayOk);
        helper->regisiter(10, &PayWait);
        helper->regisiter(11, &OnKQUpdateInfoResult);
    } else {
        helper->regisiter(1, &OnPtResult);
        helper->regisiter(2, &OnLoginResult);
        helper->regisiter(3, &OnServerListResult);
        helper->regisiter(11, &OnUpdateInfoResult);
    }
}

void registerPlatformParamFunc(int) {
    CPlatformHelper::sharedHelper()->registerParamFunc("selectServer", &getSelectServerParam);
}
