// The login screen (state 4, form 1 "UI/LoginForm.xml", root "Dialog_Login"): the server panel
// with the first-server card, the area and server lists and the update notice; the account and
// register panels; the sound switches; the drifting title pictures and the flash.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CCNode.h"
#include "uimanager/UIState.h"

class CLoginState : public cocos2d::CCNode, public CUIState {
public:
    enum { kStateID = 4, kFormID = 1, kServerTable = 5001 };

    CLoginState();
    ~CLoginState() override;

    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    int ProcessEvent(UIEventEx* event) override;
    void OnClose(UIEventEx* event) override;
    int OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) override;

    // Showing and the per-frame work.
    int OnShow(UIEventEx* event);
    void ShowPic1Move();
    void ShowPic2Move();
    void ShowPic3Move();
    void OnLoadNoticeOver();

    // Account and register panels, sound switches.
    int OnLogin(UIEventEx* event);
    int OnRegister(UIEventEx* event);
    int OnCloseRegister(UIEventEx* event);
    int OnCommitRegister(UIEventEx* event);
    int OnOpenSound(UIEventEx* event);
    int OnCloseSound(UIEventEx* event);
    void DoubleClick(UIEventEx* event);
    int Onremenber(UIEventEx* event);
    int OnRegisterRemenber(UIEventEx* event);
    void OnNameInputChange(UIEventEx* event);
    void OnPassInputChange(UIEventEx* event);

    // Update notice and the server-list download.
    // Starts the worker fetch of the server table (plain build; one at a time).
    void CheckUpdateServerList();
    // The fetch's reply on the main thread: replaces the table and refreshes a shown screen.
    static void OnServerListReply(long long ok, void* reply);
    static bool ServerListFetching();
    static void LoadUpdateNotice(void* screen);
    static size_t getServerList(void* data, size_t size, size_t count, void* text);
    void OnOpenUpdateNotice(UIEventEx* event);
    void OnUpdateButton(UIEventEx* event);
    void OnCloseUpdateNotice(UIEventEx* event);
    void ChangeUpdateNoticeValible(bool show);
    void ShowFirstServerValible(bool show);

    // Servers and areas.
    void ShowFirstServerButton();
    void ShowAreaButton();
    int GetMaxServerID();
    void SortArea();
    void OnSelectArea(int area);
    void ClickButtonArea(UIEventEx* event);
    void ShowServerButton(int area);
    void ShowOldServerName(int unused);
    void SortServer();
    void ShowSelectButton();
    void ClickButtonServer(UIEventEx* event);
    void ClickRecommendServer(UIEventEx* event);
    void ClickRecordServer(UIEventEx* event);
    void OnClickButtonLeft(UIEventEx* event);
    void OnClickButtonRight(UIEventEx* event);
    void OnServerButton(UIEventEx* event);
    void OnUpdateServerList(SParam p1, SParam p2, SParam p3, SParam p4);

    // Entering a server, the connection and the login answer.
    int OnFirstEnterLogin(UIEventEx* event);
    int OnEnterLogin(UIEventEx* event);
    int ClickSock(std::string ip, int port);
    void OnRegisterResult(SParam p1, SParam p2, SParam p3, SParam p4);
    void OnLoginStatus(SParam p1, SParam p2, SParam p3, SParam p4);
    void OnCheckUpdate(SParam p1, SParam p2, SParam p3, SParam p4);
    int OnOpenDoor(UIEventEx* event);

    // Role counts per server (entries id * 10 + count).
    void SaveServerNum(int count);
    int IsHaveRole(int serverId);

    // The notice text and its flags, shared with the fetch thread. The thread holds this box,
    // never the screen, so a screen that goes away cannot be touched by a late fetch.
    struct NoticeBox {
        std::mutex m_NoticeLock;
        std::string m_strUpdateNotice;        // under m_NoticeLock
        std::atomic<bool> m_bNoticeLoaded{false};
        std::atomic<bool> m_bFetching{false};  // one fetch at a time
    };

    std::string m_strServerIP;
    int m_nServerPort = 0;
    int m_bNoRemember = 0;        // 0: the account panel remembers account and password
    int m_bRegisterUnticked = 0;  // 1: registration is refused
    int m_LoginStatus = 0;
    int m_nRoleID = 0;
    long long m_nEnterLockTime = 0;
    bool m_bEnterLocked = false;
    int m_nSelectServerID = 0;
    int m_nPrevServerID = 0;
    int m_nRecordServer1 = 0;
    int m_nRecordServer2 = 0;
    int m_nServerPage = 0;
    int m_nAreaCount = 0;
    long long m_nPic1MoveTime = 0;
    long long m_nPic2MoveTime = 0;
    long long m_nFlashTime = 0;
    int m_nFlashOn = 0;
    int m_nCurAreaID = 1;
    int m_nServerRowNum = 0;
    std::string m_strLastVersion;
    std::vector<int> m_vecServerRoleNum;
    std::vector<int> m_vecArea;
    std::vector<int> m_vecAreaServer;
    std::string m_strAccount;
    std::string m_strPassword;  // never logged
    std::string m_strSelectServerName;
    int m_nMusicOn = 1;
    int m_nEffectOn = 1;
    bool m_bNoticeShown = false;  // main thread only
    std::shared_ptr<NoticeBox> m_pNotice;

    // The notice text as the fetch left it (a copy taken under the lock).
    std::string NoticeText();
    // Stores a fetched text the way the fetch thread does.
    static void HandOver(NoticeBox& box, const std::string& text);

private:
    // The user-store records, filled from and copied back into the members.
    void ReadServers();
    void SaveServers();
    void ReadRoleNums();
    void SaveRoleNums();
    void ReadSound();
    void SaveSound();
    void ReadAccount();
    void SaveAccount();
    void ReadVersion();
    void SaveVersion();

    // Enter road shared by the first-server card and the list.
    int EnterServer(bool fromList);
    // A table text in display form (GBK converted on the plain build).
    std::string Display(const char* text);
    // The ids placed on the list buttons, slot by slot (row * 2 + column), for the marks.
    std::vector<int> m_vecSlotServer;
    // The area id of each area button, in button order.
    std::vector<int> m_vecAreaButton;
};

// The live login screen (state 4), made on first use.
CLoginState* LoginState();
