// The update notice (fetched on a worker thread and handed over under the box's lock) and the
// server list fetched from the resource address on the plain build (on a worker; the reply lands
// through the callback queue).
#include <atomic>
#include <cstring>
#include <memory>

#include "CCCommon.h"
#include "app/PlatformCallbackDefine.h"
#include "app/PlatformHelper.h"
#include "core/Common.h"
#include "core/DBCFile.h"
#include "core/GameProcedure.h"
#include "res/AssetsManager.h"
#include "res/DataBaseSystem.h"
#include "object/SpecialSound.h"
#include "res/GamePro_Assets.h"
#include "screens/login/LoginState.h"
#include "uimanager/ClientNotice.h"

namespace {

const char* const kRoot = "Dialog_Login";
const char* const kPanel = "Static_ServerList_BG";
const char* const __SERVER_LIST = "server.txt";
const char* const __UPDATE_NOTICE_TXT = "UpdateTips.txt";
const char* const kNoNotice = "\xd4\xdd\xce\xde\xb9\xab\xb8\xe6";  // 暂无公告

// The description: from five characters after the first "I" to the end (empty without one).
std::string Description(const std::string& text) {
    const size_t i = text.find('I');
    if (i == std::string::npos || i + 5 > text.size()) return std::string();
    return text.substr(i + 5);
}

}  // namespace

size_t CLoginState::getServerList(void* data, size_t size, size_t count, void* text) {
    if (text && data) static_cast<std::string*>(text)->append(static_cast<const char*>(data), size * count);
    return size * count;
}

void CLoginState::HandOver(NoticeBox& box, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(box.m_NoticeLock);
        box.m_strUpdateNotice = text;
    }
    box.m_bNoticeLoaded.store(true, std::memory_order_release);
}

std::string CLoginState::NoticeText() {
    std::lock_guard<std::mutex> lock(m_pNotice->m_NoticeLock);
    return m_pNotice->m_strUpdateNotice;
}

void CLoginState::LoadUpdateNotice(void* target) {
    std::string text;
    const bool ok =
        getAssetsManager()->requestEx(CGamePro_Assets::m_ResourseURL + __UPDATE_NOTICE_TXT, &getServerList, text, false);
    if (!ok || !target) return;
    HandOver(*static_cast<NoticeBox*>(target), text);
}

// One server-list fetch at a time for the whole process: a show while one runs lets that one land.
static std::atomic<bool> s_bServerListFetching{false};

void CLoginState::CheckUpdateServerList() {
    if (CPlatformHelper::sharedHelper()->getPlatform() != -1) return;
    if (!CGameProcedure::s_pDataBaseSystem) return;
    if (s_bServerListFetching.exchange(true)) return;
    // The worker tries up to five times; the screen keeps the table it has until the reply lands.
    if (!getAssetsManager()->requestThreadCallBack(CGamePro_Assets::m_ResourseURL + __SERVER_LIST,
                                                   &CLoginState::OnServerListReply, nullptr)) {
        s_bServerListFetching.store(false);
        cocos2d::CCLog("the server list fetch could not be started");
    }
}

bool CLoginState::ServerListFetching() { return s_bServerListFetching.load(); }

void CLoginState::OnServerListReply(long long ok, void* reply) {
    std::unique_ptr<std::string> text(static_cast<std::string*>(reply));
    s_bServerListFetching.store(false);
    if (ok != 1 || !text) {
        cocos2d::CCLog("the server list could not be fetched; the previous one stays");
        return;
    }
    if (!ReplaceServerTable(*text)) return;
    CLoginState* screen = LoginState();
    if (!screen || !screen->IsFormShow()) return;
    screen->ReadRoleNums();
    screen->ReadServers();
    // A chosen server the new table no longer has would leave a card that cannot be entered:
    // the newest server is taken instead.
    CDataBaseSystem* system = CGameProcedure::s_pDataBaseSystem;
    CDataBase* table = system ? system->GetDataBase(kServerTable) : nullptr;
    if (screen->m_nSelectServerID > 0 && (!table || !table->Search_Index_EQU(screen->m_nSelectServerID)))
        screen->m_nSelectServerID = 0;
    screen->m_nPrevServerID = screen->m_nSelectServerID;
    screen->ShowFirstServerButton();
    screen->ShowAreaButton();
}

void CLoginState::OnLoadNoticeOver() {
    ReadVersion();
    const std::string text = NoticeText();
    m_bNoticeShown = true;
    if (text.empty()) return;
    const size_t gt = text.find('>');
    if (gt == std::string::npos || gt == 0) {
        ShowClientNotice(195);
        return;
    }
    const char flag = text[gt - 1];
    if (flag == '0') return;
    const size_t comma = text.find(',');
    if (comma == std::string::npos || comma < 1) {
        ShowClientNotice(195);
        return;
    }
    const std::string version = text.substr(1, comma - 1);
    if (version.compare(0, 8, "Version:") != 0) {
        ShowClientNotice(195);
        return;
    }
    if (flag != '1' || version == m_strLastVersion) return;
    m_strLastVersion = version;
    SaveVersion();
    SetAttr(ATTRIB_TEXT, GBKToUtf8(Description(text)), kRoot, kPanel, "Static_UpdateNotice", "Static_UpdateText",
            "Update_Desc");
    SetAttr(ATTRIB_SCROLL_TO_TOP, true, kRoot, kPanel, "Static_UpdateNotice", "Static_UpdateText");
    ChangeUpdateNoticeValible(true);
}

void CLoginState::OnOpenUpdateNotice(UIEventEx*) {
    const std::string text = NoticeText();
    if (!text.empty()) {
        SetAttr(ATTRIB_TEXT, GBKToUtf8(Description(text)), kRoot, kPanel, "Static_UpdateNotice", "Static_UpdateText",
                "Update_Desc");
        SetAttr(ATTRIB_SCROLL_TO_TOP, true, kRoot, kPanel, "Static_UpdateNotice", "Static_UpdateText");
    } else {
        SetAttr(ATTRIB_TEXT, GBKToUtf8(kNoNotice), kRoot, kPanel, "Static_UpdateNotice", "Static_UpdateText",
                "Update_Desc");
    }
    ChangeUpdateNoticeValible(true);
    m_bNoticeShown = true;
}

void CLoginState::OnUpdateButton(UIEventEx*) {
    PlaySpecialSound(1, false);
    ChangeUpdateNoticeValible(true);
    m_pNotice->m_bNoticeLoaded.store(false);
    m_bNoticeShown = false;
}

void CLoginState::OnCloseUpdateNotice(UIEventEx*) {
    ChangeUpdateNoticeValible(false);
    ReadServers();
    m_nPrevServerID = m_nSelectServerID;
    ShowFirstServerValible(m_nSelectServerID >= 1);
}
