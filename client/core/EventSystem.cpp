#include "EventSystem.h"

#include <cstdio>

#include "GameProcedure.h"
#include "TimeSystem.h"

KL_IMPLEMENT_VIRTUAL(tEventSystem, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(CEventSystem, &tEventSystem::m_classtEventSystem)

EVENT_DEFINE g_GlobalEvent[] = {
    {GE_TEST, "TEST", false, {}},
    {GE_LOADSCENE, "LOADSCENE", false, {}},
    {GE_APPLICATION_INITED, "APPLICATION_INITED", false, {}},
    {GE_MAINTARGET_OPEN, "MAINTARGET_OPEN", false, {}},
    {GE_PACKAGE_ITEM_CHANGED, "PACKAGE_ITEM_CHANGED", false, {}},
    {GE_PLAYER_ENTER_WORLD, "PLAYER_ENTER_WORLD", false, {}},
    {GE_MAINTARGET_CHANGED, "MAINTARGET_CHANGED", false, {}},
    {GE_ON_SCENE_TRANS, "ON_SCENE_TRANS", false, {}},
    {GE_ON_CHARACTER_DEAD, "ON_CHARACTER_DEAD", false, {}},
    {GE_UNIT_HP, "UNIT_HP", false, {}},
    {GE_UNIT_MP, "UNIT_MP", false, {}},
    {GE_SHOW_CONTEXMENU, "SHOW_CONTEXMENU", false, {}},
    {GE_TOGLE_COMPOSE_WINDOW, "TOGLE_COMPOSE_WINDOW", false, {}},
    {GE_TOGLE_CONSOLE, "TOGLE_CONSOLE", false, {}},
    {GE_REFRESH_EQUIP, "REFRESH_EQUIP", false, {}},
    {GE_MANUAL_ATTR_SUCCESS_EQUIP, "MANUAL_ATTR_SUCCESS_EQUIP", false, {}},
    {GE_CUR_TITLE_CHANGED, "CUR_TITLE_CHANGED", false, {}},
    {GE_TEAM_OPEN_TEAMINFO_DLG, "TEAM_OPEN_TEAMINFO_DLG", false, {}},
    {GE_TEAM_NOTIFY_APPLY, "TEAM_NOTIFY_APPLY", false, {}},
    {GE_TEAM_APPLY, "TEAM_APPLY", false, {}},
    {GE_TEAM_INVITE, "TEAM_INVITE", false, {}},
    {GE_TEAM_HIDE_ALL_PLAYER, "TEAM_HIDE_ALL_PLAYER", false, {}},
    {GE_TEAM_REFRESH_DATA, "TEAM_REFRESH_DATA", false, {}},
    {GE_TEAM_ENTER_MEMBER, "TEAM_ENTER_MEMBER", false, {}},
    {GE_TEAM_UPDATE_MEMBER, "TEAM_UPDATE_MEMBER", false, {}},
    {GE_TEAM_TEAM_MESSAGE, "TEAM_TEAM_MESSAGE", false, {}},
    {GE_TEAM_MEMBER_INVITE, "TEAM_MEMBER_INVITE", false, {}},
    {GE_TEAM_FOLLOW_INVITE, "TEAM_FOLLOW_INVITE", false, {}},
    {GE_TEAM_REFRESH_MEMBER, "TEAM_REFRESH_MEMBER", false, {}},
    {GE_ON_UPDATE_TEAM_MEMBER, "ON_UPDATE_TEAM_MEMBER", false, {}},
    {GE_SHOW_TEAM_YES_NO, "SHOW_TEAM_YES_NO", false, {}},
    {GE_SHOW_PLAYER_INFO, "SHOW_PLAYER_INFO", false, {}},
    {GE_SHOW_PLAYER_NAME, "SHOW_PLAYER_NAME", false, {}},
    {GE_HIDE_ALL_PLAYER, "HIDE_ALL_PLAYER", false, {}},
    {GE_SHOW_TEAM_NICK, "SHOW_TEAM_NICK", false, {}},
    {GE_SHOW_TEAM_FAMILY, "SHOW_TEAM_FAMILY", false, {}},
    {GE_SHOW_TEAM_LEVEL, "SHOW_TEAM_LEVEL", false, {}},
    {GE_SHOW_TEAM_POS, "SHOW_TEAM_POS", false, {}},
    {GE_SHOW_TEAM_HP, "SHOW_TEAM_HP", false, {}},
    {GE_SHOW_TEAM_MP, "SHOW_TEAM_MP", false, {}},
    {GE_SHOW_TEAM_ANGER, "SHOW_TEAM_ANGER", false, {}},
    {GE_SHOW_TEAM_DEAD_LINK, "SHOW_TEAM_DEAD_LINK", false, {}},
    {GE_SHOW_TEAM_DEAD, "SHOW_TEAM_DEAD", false, {}},
    {GE_SHOW_TEAM_CONTEXMENU_MEMBER, "SHOW_TEAM_CONTEXMENU_MEMBER", false, {}},
    {GE_SHOW_TEAM_CONTEXMENU_LEADER, "SHOW_TEAM_CONTEXMENU_LEADER", false, {}},
    {GE_GAMELOGIN_SHOW_SYSTEM_INFO, "GAMELOGIN_SHOW_SYSTEM_INFO", false, {}},
    {GE_GAMELOGIN_SHOW_SYSTEM_INFO_CLOSE_NET, "GAMELOGIN_SHOW_SYSTEM_INFO_CLOSE_NET", false, {}},
    {GE_GAMELOGIN_CLOSE_SYSTEM_INFO, "GAMELOGIN_CLOSE_SYSTEM_INFO", false, {}},
    {GE_GAMELOGIN_OPEN_SELECT_SERVER, "GAMELOGIN_OPEN_SELECT_SERVER", false, {}},
    {GE_GAMELOGIN_CLOSE_SELECT_SERVER, "GAMELOGIN_CLOSE_SELECT_SERVER", false, {}},
    {GE_GAMELOGIN_OPEN_COUNT_INPUT, "GAMELOGIN_OPEN_COUNT_INPUT", false, {}},
    {GE_GAMELOGIN_CLOSE_COUNT_INPUT, "GAMELOGIN_CLOSE_COUNT_INPUT", false, {}},
    {GE_GAMELOGIN_SHOW_SYSTEM_INFO_NO_BUTTON, "GAMELOGIN_SHOW_SYSTEM_INFO_NO_BUTTON", false, {}},
    {GE_GAMELOGIN_OPEN_SELECT_CHARACTOR, "GAMELOGIN_OPEN_SELECT_CHARACTOR", false, {}},
    {GE_GAMELOGIN_CLOSE_SELECT_CHARACTOR, "GAMELOGIN_CLOSE_SELECT_CHARACTOR", false, {}},
    {GE_GAMELOGIN_OPEN_CREATE_CHARACTOR, "GAMELOGIN_OPEN_CREATE_CHARACTOR", false, {}},
    {GE_GAMELOGIN_CLOSE_CREATE_CHARACTOR, "GAMELOGIN_CLOSE_CREATE_CHARACTOR", false, {}},
    {GE_GAMELOGIN_REFRESH_ROLE_SELECT_CHARACTOR, "GAMELOGIN_REFRESH_ROLE_SELECT_CHARACTOR", false, {}},
    {GE_GAMELOGIN_CLOSE_BACK_GROUND, "GAMELOGIN_CLOSE_BACK_GROUND", false, {}},
    {GE_GAMELOGIN_SYSTEM_INFO_YESNO, "GAMELOGIN_SYSTEM_INFO_YESNO", false, {}},
    {GE_GAMELOGIN_SELECT_LOGIN_SERVER, "GAMELOGIN_SELECT_LOGIN_SERVER", false, {}},
    {GE_GAMELOGIN_CLEAR_ACCOUNT, "GAMELOGIN_CLEAR_ACCOUNT", false, {}},
    {GE_GAMELOGIN_SELECT_AREA, "GAMELOGIN_SELECT_AREA", false, {}},
    {GE_GAMELOGIN_SELECT_LOGINSERVER, "GAMELOGIN_SELECT_LOGINSERVER", false, {}},
    {GE_GAMELOGIN_CREATE_CLEAR_NAME, "GAMELOGIN_CREATE_CLEAR_NAME", false, {}},
    {GE_GAMELOGIN_CREATE_ROLE_OK, "GAMELOGIN_CREATE_ROLE_OK", false, {}},
    {GE_TOGLE_SKILLSTUDY, "TOGLE_SKILLSTUDY", false, {}},
    {GE_SKILLSTUDY_SUCCEED, "SKILLSTUDY_SUCCEED", false, {}},
    {GE_TOGLE_ABILITY_STUDY, "TOGLE_ABILITY_STUDY", false, {}},
    {GE_SHOW_SUPERTOOLTIP, "SHOW_SUPERTOOLTIP", false, {}},
    {GE_UPDATE_SUPERTOOLTIP, "UPDATE_SUPERTOOLTIP", false, {}},
    {GE_RELIVE_SHOW, "RELIVE_SHOW", false, {}},
    {GE_RELIVE_HIDE, "RELIVE_HIDE", false, {}},
    {GE_RELIVE_REFESH_TIME, "RELIVE_REFESH_TIME", false, {}},
    {GE_OBJECT_CARED_EVENT, "OBJECT_CARED_EVENT", false, {}},
    {GE_UPDATE_MAP, "UPDATE_MAP", false, {}},
    {GE_UI_COMMAND, "UI_COMMAND", false, {}},
    {GE_OTHERPLAYER_UPDATE_EQUIP, "OTHERPLAYER_UPDATE_EQUIP", false, {}},
    {GE_VARIABLE_CHANGED, "VARIABLE_CHANGED", true, {}},
    {GE_TIME_UPDATE, "TIME_UPDATE", false, {}},
    {GE_UPDATE_FRIEND, "UPDATE_FRIEND", false, {}},
    {GE_UPDATE_FRIEND_INFO, "UPDATE_FRIEND_INFO", false, {}},
    {GE_UPDATE_TARGETPET_PAGE, "UPDATE_TARGETPET_PAGE", false, {}},
    {GE_UPDATE_PETSKILLSTUDY, "UPDATE_PETSKILLSTUDY", false, {}},
    {GE_UPDATE_PETINVITEFRIEND, "UPDATE_PETINVITEFRIEND", false, {}},
    {GE_REPLY_MISSION_PET, "REPLY_MISSION_PET", false, {}},
    {GE_MINORPASSWORD_OPEN_SET_PASSWORD_DLG, "MINORPASSWORD_OPEN_SET_PASSWORD_DLG", false, {}},
    {GE_MINORPASSWORD_OPEN_UNLOCK_PASSWORD_DLG, "MINORPASSWORD_OPEN_UNLOCK_PASSWORD_DLG", false, {}},
    {GE_MINORPASSWORD_OPEN_CHANGE_PASSWORD_DLG, "MINORPASSWORD_OPEN_CHANGE_PASSWORD_DLG", false, {}},
    {GE_OPEN_SYSTEM_TIP_INFO_DLG, "OPEN_SYSTEM_TIP_INFO_DLG", false, {}},
    {GE_GUILD_CREATE, "GUILD_CREATE", false, {}},
    {GE_GUILD_CREATE_CONFIRM, "GUILD_CREATE_CONFIRM", false, {}},
    {GE_GUILD_SHOW_LIST, "GUILD_SHOW_LIST", false, {}},
    {GE_GUILD_SHOW_MEMBERINFO, "GUILD_SHOW_MEMBERINFO", false, {}},
    {GE_GUILD_SHOW_DETAILINFO, "GUILD_SHOW_DETAILINFO", false, {}},
    {GE_GUILD_SHOW_APPOINTPOS, "GUILD_SHOW_APPOINTPOS", false, {}},
    {GE_GUILD_DESTORY_CONFIRM, "GUILD_DESTORY_CONFIRM", false, {}},
    {GE_GUILD_QUIT_CONFIRM, "GUILD_QUIT_CONFIRM", false, {}},
    {GE_GUILD_UPDATE_MEMBERINFO, "GUILD_UPDATE_MEMBERINFO", false, {}},
    {GE_GUILD_FORCE_CLOSE, "GUILD_FORCE_CLOSE", false, {}},
    {GE_CLOSE_MISSION_REPLY, "CLOSE_MISSION_REPLY", false, {}},
    {GE_CLOSE_TARGET_EQUIP, "CLOSE_TARGET_EQUIP", false, {}},
    {GE_VIEW_RESOLUTION_CHANGED, "VIEW_RESOLUTION_CHANGED", false, {}},
    {GE_CLOSE_SYNTHESIZE_ENCHASE, "CLOSE_SYNTHESIZE_ENCHASE", false, {}},
    {GE_TOGGLE_PETLIST, "TOGGLE_PETLIST", false, {}},
    {GE_PET_FREE_CONFIRM, "PET_FREE_CONFIRM", false, {}},
    {GE_TOGLE_CONTAINER1, "TOGLE_CONTAINER1", false, {}},
    {GE_TOGLE_CONTAINER2, "TOGLE_CONTAINER2", false, {}},
    {GE_NEW_GONGGAOMESSAGE, "NEW_GONGGAOMESSAGE", false, {}},
};
const int g_GlobalEventCount = (int)(sizeof(g_GlobalEvent) / sizeof(g_GlobalEvent[0]));
static_assert(sizeof(g_GlobalEvent) / sizeof(g_GlobalEvent[0]) == 109, "109 events");

CEventSystem* CEventSystem::s_pMe = nullptr;

bool EVENT::operator==(const EVENT& other) const { return pEventDef == other.pEventDef && vArg == other.vArg; }

CEventSystem::CEventSystem() { s_pMe = this; }

CEventSystem::~CEventSystem() {
    if (s_pMe == this) s_pMe = nullptr;
}

void CEventSystem::Initial(void*) {
    for (int i = 0; i < g_GlobalEventCount; ++i) {
        EVENT_DEFINE* def = &g_GlobalEvent[i];
        m_mapEventIndex_AsName[def->szEvent] = def;
        m_mapEventIndex_AsID[def->idEvent] = def;
    }
}

void CEventSystem::PushWithArgs(GAME_EVENT_ID id, std::vector<std::string> args) {
    auto it = m_mapEventIndex_AsID.find(id);
    if (it == m_mapEventIndex_AsID.end()) return;
    EVENT event;
    event.pEventDef = it->second;
    event.vArg = std::move(args);
    _PushEvent(event);
}

void CEventSystem::_PushEvent(const EVENT& event) {
    if (!event.pEventDef) return;
    if (event.pEventDef->delayProcess)
        m_delayEventQueue.push_back(event);
    else
        m_listEventQueue.push_back(event);
}

static std::string IntArg(int v) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", v);
    return buf;
}

static std::string TextArg(const char* s) { return s ? s : ""; }

void CEventSystem::PushEvent(GAME_EVENT_ID id) { PushWithArgs(id, {}); }

void CEventSystem::PushEvent(GAME_EVENT_ID id, int arg0) { PushWithArgs(id, {IntArg(arg0)}); }

void CEventSystem::PushEvent(GAME_EVENT_ID id, const char* arg0) { PushWithArgs(id, {TextArg(arg0)}); }

void CEventSystem::PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1) {
    PushWithArgs(id, {TextArg(arg0), TextArg(arg1)});
}

void CEventSystem::PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1, int arg2) {
    PushWithArgs(id, {TextArg(arg0), TextArg(arg1), IntArg(arg2)});
}

void CEventSystem::PushEvent(GAME_EVENT_ID id, int arg0, int arg1) { PushWithArgs(id, {IntArg(arg0), IntArg(arg1)}); }

void CEventSystem::PushEvent(GAME_EVENT_ID id, const char* arg0, const char* arg1, int arg2, int arg3) {
    PushWithArgs(id, {TextArg(arg0), TextArg(arg1), IntArg(arg2), IntArg(arg3)});
}

void CEventSystem::PushEvent(GAME_EVENT_ID id, float arg0) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%f", arg0);
    PushWithArgs(id, {buf});
}

void CEventSystem::PushEvent(GAME_EVENT_ID id, const std::vector<std::string>& args) { PushWithArgs(id, args); }

void CEventSystem::RegisterEventHandle(const std::string& name, FUNC_EVENT_HANDLE handler, long ownerValue) {
    if (!handler) return;
    auto it = m_mapEventIndex_AsName.find(name);
    if (it == m_mapEventIndex_AsName.end()) return;
    it->second->listFuncNotify.push_back(std::make_pair(handler, ownerValue));
}

void CEventSystem::CallListeners(const EVENT& event) {
    for (const auto& listener : event.pEventDef->listFuncNotify)
        if (listener.first) listener.first(&event, listener.second);
}

void CEventSystem::ProcessAllEvent() {
    // Delayed events: at most one per call, at least two time-system ticks apart.
    if (!m_delayEventQueue.empty() && CGameProcedure::s_pTimeSystem) {
        const unsigned int now = CGameProcedure::s_pTimeSystem->GetTickCount();
        if (tTimeSystem::CalSubTime(m_dwLastTickCount, now) >= 2) {
            m_dwLastTickCount = now;
            // Run it from a copy: a listener may push new delayed events meanwhile.
            EVENT event = m_delayEventQueue.front();
            CallListeners(event);
            m_delayEventQueue.pop_front();
        }
    }

    // Normal events, including those pushed by listeners on the way; repeats of an earlier
    // equal event in the queue are skipped.
    for (auto it = m_listEventQueue.begin(); it != m_listEventQueue.end(); ++it) {
        bool repeated = false;
        for (auto earlier = m_listEventQueue.begin(); earlier != it; ++earlier) {
            if (*earlier == *it) {
                repeated = true;
                break;
            }
        }
        if (!repeated) CallListeners(*it);
    }
    m_listEventQueue.clear();
}
