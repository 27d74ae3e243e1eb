#include "PlatformInfoRequest.h"

#include <json/json.h>

#include <memory>

#include "CCCommon.h"
#include "PlatformHelper.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "res/AssetsManager.h"
#include "res/FileInterFace.h"
#include "res/GamePro_Assets.h"
#include "screens/charsel/LoadingAssetsState.h"

static const char* const kConfigFile = "config_varnel.xml";

bool DoCheckPtInfo() {
    cocos2d::CCLog("准备请求PT信息");
    const std::string base = CFileInterFace::GetXMLNodeValue(kConfigFile, "PTURL", "");
    if (base.empty()) {
        cocos2d::CCLog("平台信息地址读取失败，请检查配置表中地址是否正确");
        return false;
    }
    // No publisher channel in this build: the channel id is empty.
    return getAssetsManager()->requestThreadCallBack(base + "?spid=", &GetPtCallBack, nullptr);
}

std::string CheckPtReply(const std::string& reply) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors) || !root.isObject())
        return "平台信息Json错误";
    const Json::Value& status = root["status"];
    const int code = status.isInt() ? status.asInt() : 0;
    if (code != 1) return "PT信息状态错误 错误ID = " + std::to_string(code);
    const Json::Value& data = root["data"];
    if (!data.isObject() || !data["conf"].isObject()) return "PT信息配置错误，没有配置IOS平台信息";
    const Json::Value& section = data["conf"];
    if (!section["cocos2d_version"].isString()) return "PT信息配置错误,没有配置版本信息";
    if (!section["cocos2d_update"].isString()) return "资源下载地址配置错误，请检查平台信息";
    return std::string();
}

// Main thread: the patch list has arrived (empty after failed tries); callback 1 takes it on.
static void OnPatchListReply(long long result, void* reply) {
    std::unique_ptr<std::string> text(static_cast<std::string*>(reply));
    PlatformMap values;
    values["patch_list"] = result != 0 && text ? *text : std::string();
    CPlatformHelper::sharedHelper()->callback(1, values);
}

void GetPtCallBack(long long result, void* reply) {
    std::unique_ptr<std::string> text(static_cast<std::string*>(reply));
    if (result == 0 || !text) {
        // The network alert of the platform layer; the start-up waits.
        cocos2d::CCLog("platform information could not be fetched");
        return;
    }
    const std::string refused = CheckPtReply(*text);
    if (!refused.empty()) {
        cocos2d::CCLog("%s", refused.c_str());
        return;
    }
    cocos2d::CCLog("PT请求成功");
    // The patch list comes on a worker too: the frame loop never waits for the network.
    const std::string base = CFileInterFace::GetXMLNodeValue(kConfigFile, "UpdateInfoURL", "");
    getAssetsManager()->requestThreadCallBack(base + "version.txt", &OnPatchListReply, nullptr);
}

void OnPtResult(const std::string& patches) {
    CGamePro_Assets::m_ResourseURL = CFileInterFace::GetXMLNodeValue(kConfigFile, "UpdateInfoURL", "");
    CGamePro_Assets::m_ResServerURL = CFileInterFace::GetXMLNodeValue(kConfigFile, "ChunkResURL", "");
    CGamePro_Assets::m_ClientVersion = CPlatformHelper::sharedHelper()->GetVersion();
    // "客户端版本:" (GBK) and the version on the start-up loading screen.
    LoadingAssetsState()->SetAttr(ATTRIB_CAPTION,
                                  GBKToUtf8("\xbf\xcd\xbb\xa7\xb6\xcb\xb0\xe6\xb1\xbe\x3a") +
                                      CGamePro_Assets::m_ClientVersion,
                                  "Dialog_LoadingAssets", "StaticText_Content1");
    // The plain platform always updates quietly: no progress lines for the downloads.
    LoadingAssetsState()->m_bQuietUpdate = true;
    if (CGameProcedure::s_pProcAssets) {
        CGameProcedure::s_pProcAssets->m_PatchInfo = patches;
        CGameProcedure::s_pProcAssets->SetStatus(CGamePro_Assets::STATUS_PATCH);
    }
}
