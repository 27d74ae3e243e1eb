#include "PlatformHelper.h"

#include <algorithm>
#include <cstring>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "DeviceInfo.h"
#include "core/GameProcedure.h"
#include "res/FileInterFace.h"
#include "res/GamePro_Assets.h"
#include "res/SpriteBatchProcess.h"
#include "uimanager/UIObjectManager.h"

CPlatformHelper* CPlatformHelper::m_singleton = nullptr;

namespace {

CPlatformHelperFactory* g_HelperFactory = nullptr;

// Id 0 is the base's own error hook; nothing in the game reads its map.
void BaseErrorHook(PlatformMap&) {}

}  // namespace

CPlatformHelper::CPlatformHelper() { m_mapCallBack[0] = &BaseErrorHook; }

CPlatformHelper* CPlatformHelper::sharedHelper() {
    if (m_singleton) return m_singleton;
    m_singleton = CPlatformHelperFactory::sharedHelperFactory()->getHelper();
    // After the instance is stored: the registrations may use sharedHelper() themselves.
    registerPlatformCallBack(m_singleton->getPlatform());
    registerPlatformParamFunc(m_singleton->getPlatform());
    return m_singleton;
}

// Defined beside the device helper's factory: naming it keeps that file, and so its factory's
// registration at start, in a program linked from the static library.
void LinkDeviceHelperFactory();

CPlatformHelperFactory* CPlatformHelperFactory::sharedHelperFactory() {
    LinkDeviceHelperFactory();
    if (!g_HelperFactory) {
        static CPlatformHelperFactory s_plain;
        g_HelperFactory = &s_plain;
    }
    return g_HelperFactory;
}

void CPlatformHelperFactory::registerFactory() {
    if (!g_HelperFactory) g_HelperFactory = this;
}

void CPlatformHelperFactory::clearFactory() { g_HelperFactory = nullptr; }

void CPlatformHelper::callback(int id, PlatformMap& values) {
    auto it = m_mapCallBack.find(id);
    if (it != m_mapCallBack.end() && it->second) it->second(values);
}

void CPlatformHelper::call(const char* name) {
    if (!name) return;
    int id = 0;
    if (strcmp(name, "pt") == 0)
        id = 1;
    else if (strcmp(name, "login") == 0)
        id = 2;
    else if (strcmp(name, "checkupdate") == 0)
        id = 11;
    else
        return;
    PlatformMap values;
    callback(id, values);
}

void CPlatformHelper::call(const char*, PlatformMap&) {}

void CPlatformHelper::regisiter(int id, PlatformCallBack fn) {
    if (fn) m_mapCallBack[id] = fn;
}

void CPlatformHelper::registerParamFunc(const std::string& name, PlatformParamFunc fn) {
    if (fn) m_mapParamFunc[name] = fn;
}

bool CPlatformHelper::getParam(const std::string& name, PlatformMap& values) {
    auto it = m_mapParamFunc.find(name);
    if (it == m_mapParamFunc.end() || !it->second) return true;
    return it->second(values);
}

int CPlatformHelper::getCpuNum() { return PlatformCpuCount(); }

std::uint64_t CPlatformHelper::getMensFree() { return PlatformFreeMemory(); }

std::string CPlatformHelper::GetServerIndex() {
    if (!CGameProcedure::s_pProcAssets) return "1";
    return std::to_string(CGameProcedure::s_nLoginServerID);
}

std::string CPlatformHelper::GetVersion() {
    if (!m_strVersion.empty()) return m_strVersion;
    return CFileInterFace::GetXMLNodeValue("config_varnel.xml", "version", "");
}

void CPlatformHelper::InitSDK() {
    UIManager()->SetEvent(CGamePro_Assets::kLoadingState, "LoadingAssetsChange", (int)ASSET_SDK_INIT_START);
}

void CPlatformHelper::InitSDKSucceed() {
    UIManager()->SetEvent(CGamePro_Assets::kLoadingState, "LoadingAssetsChange", (int)ASSET_SDK_INIT_END);
}

void CPlatformHelper::MemoryWaring() { SpriteBatchProcess()->SetMemoryWarning(true); }

void CPlatformHelper::PlatFromInit() {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string recordings = files->getWritablePath() + "MyRecording/";
    CFileInterFace::CreateFileDir(recordings.c_str());
    const std::vector<std::string> paths = files->getSearchPaths();
    // Once only: a second launch step must not stack the same folder again.
    if (std::find(paths.begin(), paths.end(), recordings) == paths.end()) files->addSearchPath(recordings.c_str());
    const std::string chunk = files->getWritablePath() + "chunk_001/";
    CFileInterFace::CreateFileDir(chunk.c_str());
    // Downloaded files win over the shipped ones.
    files->InsertSearchPath(chunk);
}
