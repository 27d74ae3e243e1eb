// The update notice (fetched on a worker thread and handed over under the box's lock) and the
// server list fetched from the resource address on the plain build.
#include <cstring>

#include "CCCommon.h"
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

// Registry access for replacing table 5001 in place: the members are reached through member
// pointers, which a derived class may name.
class CServerTableSwap : public CDataBaseSystem {
public:
    // Registers table under its id and gives back the table it replaces (or null).
    static CDataBase* Swap(CDataBaseSystem& system, int id, CDataBase* table) {
        std::map<int, CDataBase*>& tables = system.*(&CServerTableSwap::m_mapDataBaseBuf);
        std::lock_guard<std::recursive_mutex> lock(system.*(&CServerTableSwap::m_lock));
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

void CLoginState::CheckUpdateServerList() {
    if (CPlatformHelper::sharedHelper()->getPlatform() != -1) return;
    CDataBaseSystem* system = CGameProcedure::s_pDataBaseSystem;
    if (!system) return;
    cocos2d::CCLog("111111111111111111111111 chenck serverlist ");
    std::string text;
    if (!getAssetsManager()->requestEx(CGamePro_Assets::m_ResourseURL + __SERVER_LIST, &getServerList, text, false))
        return;
    cocos2d::CCLog("get server list");
    cocos2d::CCLog("%s", text.c_str());
    CDataBase* fresh = new CDataBase(kServerTable);
    if (!fresh->GetDBCFile()) {
        delete fresh;
        return;
    }
    if (fresh->GetDBCFile()->OpenFromMemory(text.c_str(), text.c_str() + text.size() + 1, __SERVER_LIST)) {
        cocos2d::CCLog("Open server success!");
        delete CServerTableSwap::Swap(*system, kServerTable, fresh);
    } else {
        cocos2d::CCLog("the downloaded server list could not be read; the old one stays");
        delete fresh;
    }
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
