// Named game events (node "event"): pushed by id with text arguments, run once per frame by the
// main loop, delivered to the listeners registered by the event's name.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Kernel.h"

enum GAME_EVENT_ID {
    GE_TEST = 0,
    GE_LOADSCENE = 1,
    GE_APPLICATION_INITED = 2,
    GE_ON_SCENE_TRANS = 3,
    GE_PLAYER_ENTER_WORLD = 7,
    GE_PACKAGE_ITEM_CHANGED = 11,
    GE_MAINTARGET_CHANGED = 12,
    GE_MAINTARGET_OPEN = 13,
    GE_ON_CHARACTER_DEAD = 21,
    GE_UNIT_HP = 22,
    GE_UNIT_MP = 23,
    GE_SHOW_CONTEXMENU = 73,
    GE_TOGLE_COMPOSE_WINDOW = 74,
    GE_TOGLE_CONSOLE = 75,
    GE_REFRESH_EQUIP = 124,
    GE_MANUAL_ATTR_SUCCESS_EQUIP = 127,
    GE_CUR_TITLE_CHANGED = 128,
    GE_TOGLE_SKILLSTUDY = 136,
    GE_SKILLSTUDY_SUCCEED = 137,
    GE_TOGLE_ABILITY_STUDY = 138,
    GE_UPDATE_FRIEND = 173,
    GE_UPDATE_FRIEND_INFO = 174,
    GE_TEAM_OPEN_TEAMINFO_DLG = 214,
    GE_TEAM_NOTIFY_APPLY = 215,
    GE_TEAM_APPLY = 216,
    GE_TEAM_INVITE = 217,
    GE_TEAM_HIDE_ALL_PLAYER = 218,
    GE_TEAM_REFRESH_DATA = 219,
    GE_TEAM_ENTER_MEMBER = 220,
    GE_TEAM_UPDATE_MEMBER = 221,
    GE_TEAM_TEAM_MESSAGE = 222,
    GE_TEAM_MEMBER_INVITE = 223,
    GE_TEAM_FOLLOW_INVITE = 224,
    GE_TEAM_REFRESH_MEMBER = 225,
    GE_SHOW_TEAM_YES_NO = 227,
    GE_SHOW_PLAYER_INFO = 228,
    GE_SHOW_PLAYER_NAME = 229,
    GE_HIDE_ALL_PLAYER = 230,
    GE_SHOW_TEAM_NICK = 231,
    GE_SHOW_TEAM_FAMILY = 232,
    GE_SHOW_TEAM_LEVEL = 233,
    GE_SHOW_TEAM_POS = 234,
    GE_SHOW_TEAM_HP = 235,
    GE_SHOW_TEAM_MP = 236,
    GE_SHOW_TEAM_ANGER = 237,
    GE_SHOW_TEAM_DEAD_LINK = 238,
    GE_SHOW_TEAM_DEAD = 239,
    GE_ON_UPDATE_TEAM_MEMBER = 240,
    GE_SHOW_TEAM_CONTEXMENU_MEMBER = 241,
    GE_SHOW_TEAM_CONTEXMENU_LEADER = 242,
    GE_GAMELOGIN_SHOW_SYSTEM_INFO_CLOSE_NET = 243,
    GE_GAMELOGIN_SHOW_SYSTEM_INFO = 244,
    GE_GAMELOGIN_CLOSE_SYSTEM_INFO = 245,
    GE_GAMELOGIN_OPEN_SELECT_SERVER = 246,
    GE_GAMELOGIN_CLOSE_SELECT_SERVER = 247,
    GE_GAMELOGIN_OPEN_COUNT_INPUT = 248,
    GE_GAMELOGIN_CLOSE_COUNT_INPUT = 249,
    GE_GAMELOGIN_SHOW_SYSTEM_INFO_NO_BUTTON = 250,
    GE_GAMELOGIN_OPEN_SELECT_CHARACTOR = 251,
    GE_GAMELOGIN_CLOSE_SELECT_CHARACTOR = 252,
    GE_GAMELOGIN_OPEN_CREATE_CHARACTOR = 253,
    GE_GAMELOGIN_CLOSE_CREATE_CHARACTOR = 254,
    GE_GAMELOGIN_REFRESH_ROLE_SELECT_CHARACTOR = 255,
    GE_GAMELOGIN_CLOSE_BACK_GROUND = 256,
    GE_GAMELOGIN_SYSTEM_INFO_YESNO = 257,
    GE_GAMELOGIN_SELECT_LOGIN_SERVER = 258,
    GE_GAMELOGIN_CLEAR_ACCOUNT = 259,
    GE_GAMELOGIN_SELECT_AREA = 260,
    GE_GAMELOGIN_SELECT_LOGINSERVER = 261,
    GE_GAMELOGIN_CREATE_CLEAR_NAME = 262,
    GE_GAMELOGIN_CREATE_ROLE_OK = 263,
    GE_MINORPASSWORD_OPEN_SET_PASSWORD_DLG = 264,
    GE_MINORPASSWORD_OPEN_UNLOCK_PASSWORD_DLG = 265,
    GE_MINORPASSWORD_OPEN_CHANGE_PASSWORD_DLG = 266,
    GE_OPEN_SYSTEM_TIP_INFO_DLG = 267,
    GE_SHOW_SUPERTOOLTIP = 268,
    GE_RELIVE_SHOW = 269,
    GE_RELIVE_HIDE = 270,
    GE_RELIVE_REFESH_TIME = 271,
    GE_OBJECT_CARED_EVENT = 272,
    GE_UPDATE_MAP = 273,
    GE_UPDATE_SUPERTOOLTIP = 274,
    GE_UI_COMMAND = 275,
    GE_OTHERPLAYER_UPDATE_EQUIP = 276,
    GE_VARIABLE_CHANGED = 277,
    GE_TIME_UPDATE = 278,
    GE_UPDATE_TARGETPET_PAGE = 280,
    GE_UPDATE_PETSKILLSTUDY = 281,
    GE_UPDATE_PETINVITEFRIEND = 282,
    GE_REPLY_MISSION_PET = 283,
    GE_GUILD_CREATE = 284,
    GE_GUILD_CREATE_CONFIRM = 285,
    GE_GUILD_SHOW_LIST = 286,
    GE_GUILD_SHOW_MEMBERINFO = 287,
    GE_GUILD_UPDATE_MEMBERINFO = 288,
    GE_GUILD_SHOW_DETAILINFO = 289,
    GE_GUILD_SHOW_APPOINTPOS = 290,
    GE_GUILD_DESTORY_CONFIRM = 291,
    GE_GUILD_QUIT_CONFIRM = 292,
    GE_GUILD_FORCE_CLOSE = 293,
    GE_CLOSE_MISSION_REPLY = 294,
    GE_CLOSE_TARGET_EQUIP = 295,
    GE_VIEW_RESOLUTION_CHANGED = 296,
    GE_CLOSE_SYNTHESIZE_ENCHASE = 297,
    GE_TOGGLE_PETLIST = 298,
    GE_PET_FREE_CONFIRM = 299,
    GE_TOGLE_CONTAINER1 = 300,
    GE_TOGLE_CONTAINER2 = 301,
    GE_NEW_GONGGAOMESSAGE = 304,
};

struct EVENT;
typedef void (*FUNC_EVENT_HANDLE)(const EVENT* pEvent, long ownerData);

struct EVENT_DEFINE {
    GAME_EVENT_ID idEvent;
    const char* szEvent;
    bool delayProcess;
    // Listeners in registration order: handler and the owner value given back on every call.
    std::list<std::pair<FUNC_EVENT_HANDLE, long>> listFuncNotify;
};

struct EVENT {
    EVENT_DEFINE* pEventDef = nullptr;
    std::vector<std::string> vArg;
    bool operator==(const EVENT& other) const;
};

// The 109 event definitions; they carry the listeners for the whole run.
extern EVENT_DEFINE g_GlobalEvent[];
extern const int g_GlobalEventCount;

class tEventSystem : public tNode {
    KL_DECLARE_DYNAMIC(tEventSystem);

public:
    virtual void PushEvent(GAME_EVENT_ID id) = 0;
    virtual void PushEvent(GAME_EVENT_ID id, int arg0) = 0;
    virtual void PushEvent(GAME_EVENT_ID id, const char* arg0) = 0;
    virtual void PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1) = 0;
    virtual void PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1, int arg2) = 0;
    virtual void PushEvent(GAME_EVENT_ID id, int arg0, int arg1) = 0;
    virtual void PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1, int arg2, int arg3) = 0;
    virtual void RegisterEventHandle(const std::string& name, FUNC_EVENT_HANDLE handler, long ownerValue = 0) = 0;
    virtual void ProcessAllEvent() = 0;
    virtual void PushEvent(GAME_EVENT_ID id, float arg0) = 0;
};

class CEventSystem : public tEventSystem {
    KL_DECLARE_DYNAMIC(CEventSystem);

public:
    CEventSystem();
    ~CEventSystem() override;

    void Initial(void*) override;
    void Tick() override {}
    void Release() override {}

    using tEventSystem::PushEvent;
    void PushEvent(GAME_EVENT_ID id) override;
    void PushEvent(GAME_EVENT_ID id, int arg0) override;
    void PushEvent(GAME_EVENT_ID id, const char* arg0) override;
    void PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1) override;
    void PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1, int arg2) override;
    void PushEvent(GAME_EVENT_ID id, int arg0, int arg1) override;
    void PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1, int arg2, int arg3) override;
    void RegisterEventHandle(const std::string& name, FUNC_EVENT_HANDLE handler, long ownerValue = 0) override;
    void ProcessAllEvent() override;
    void PushEvent(GAME_EVENT_ID id, float arg0) override;
    void PushEvent(GAME_EVENT_ID id, const std::vector<std::string>& args);

    static CEventSystem* s_pMe;

    size_t GetPendingCount() const { return m_listEventQueue.size(); }
    size_t GetDelayedCount() const { return m_delayEventQueue.size(); }

protected:
    void _PushEvent(const EVENT& event);
    void PushWithArgs(GAME_EVENT_ID id, std::vector<std::string> args);
    static void CallListeners(const EVENT& event);

    std::map<std::string, EVENT_DEFINE*> m_mapEventIndex_AsName;
    std::map<int, EVENT_DEFINE*> m_mapEventIndex_AsID;
    std::list<EVENT> m_listEventQueue;
    std::list<EVENT> m_delayEventQueue;
    unsigned int m_dwLastTickCount = 0;
};
