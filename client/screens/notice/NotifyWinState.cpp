#include "NotifyWinState.h"

#include <cerrno>
#include <cstdlib>

#include "CCCommon.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "object/GameClock.h"
#include "object/Object_PlayerMySelf.h"
#include "res/DataBaseSystem.h"
#include "screens/activity/ActiveLeftSwitchState.h"
#include "screens/notice/SystemNoticeState.h"
#include "screens/quest/QuestState.h"
#include "screens/tooltip/TipTextHelpers.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"
#include "world/QuestObj.h"

namespace {

const char* const kDialog = "Dialog_NotifyWin";
const char* const kList = "List_Quest";
const char* const kDesc = "TXT_Desc";
const char* const kFly = "Button_Fly";
const char* const kFlyPic = "Pic_Font";
// UI pictures of the line button: finish at once, fly there.
const int kPicFinishNow = 4005;
const int kPicFlyTo = 4006;
// Button modes kept on the button.
const int kModeFinishNow = 1;
const int kModeFlyTo = -1;

// GBK texts of the lines and the count-down.
const char* const kOther = "\xc6\xe4\xcb\xfc";                            // 其它
const char* const kDone = "(\xcd\xea\xb3\xc9)}\\n";                      // (完成)}\n
const char* const kRunning = "}{003(\xbd\xf8\xd0\xd0)}\\n";             // }{003(进行)}\n
const char* const kAcceptable = "}{007(\xbf\xc9\xbd\xd3)}\\n";          // }{007(可接)}\n
const char* const kTimeLeft = "{001\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4:}{002";  // {001剩余时间:}{002

bool HasState(const CObject_PlayerMySelf* hero, int n) { return n >= 0 && n <= 30 && hero->HasState(n); }

}  // namespace

// ---------------------------------------------------------------- the fly-to rule

bool CanUseFlyTo(bool showNotice) {
    CObject_PlayerMySelf* hero = GetHero();
    int refusal = 0;
    if (hero) {
        if (HasState(hero, 7))
            refusal = 93;
        else if (HasState(hero, 19) || hero->GetSceneKind() == 1)
            refusal = 94;
        else if (HasState(hero, 14))
            refusal = 95;
        else if (HasState(hero, 4))
            refusal = 96;
    }
    if (refusal == 0) return true;
    if (showNotice) ShowClientNotice(refusal);
    return false;
}

// ---------------------------------------------------------------- the screen

CNotifyWinState::CNotifyWinState() {}

CNotifyWinState::~CNotifyWinState() {}

void CNotifyWinState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CNotifyWinState::Release() { CUIState::Release(); }

int CNotifyWinState::OnEvent(std::string name, SParam, SParam, SParam, SParam) {
    if (name == "UpdateQuestInfo") UpdateQuestInfo();
    return 1;
}

long long CNotifyWinState::NowSeconds() { return (long long)(GetMSTime() / 1000); }

bool CNotifyWinState::InKind(int type, int kind) {
    if (kind == KIND_OTHER) return type != 0 && type != 1 && type != 3;
    return type == kind;
}

std::string CNotifyWinState::GetQuestTypeName(int type, bool withColon) {
    const DBC::FIELD* row = GetQuestType(type);
    CDataBase* table = CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(609)
                                                          : nullptr;
    std::string name = kOther;
    // A table laid out otherwise than id and name is not read.
    if (row && table && table->GetFieldsNum() > 1 && table->GetDBCFile()->GetFieldType(1) == DBC::T_STRING &&
        row[1].pString)
        name = row[1].pString;
    return withColon ? name + ":" : name;
}

void CNotifyWinState::UpdateQuestInfo() {
    SetAttr(ATTRIB_REMOVE_ALL_ITEM, 0, kDialog, kList);
    questIds.clear();
    AddQuest(0, true);
    AddQuest(0, false);
    AddCanAcceptQuest(0);
    for (int kind : {1, 3, (int)KIND_OTHER}) AddQuest(kind, true);
    for (int kind : {1, 3, (int)KIND_OTHER}) AddQuest(kind, false);
    for (int kind : {1, 3, (int)KIND_OTHER}) AddCanAcceptQuest(kind);

    CActiveLeftSwitchState* panel = ActiveLeftSwitchState();
    for (int kind : {0, 1, 3, (int)KIND_OTHER}) {
        int id = -1;
        std::string name, content;
        if (ShowQuest(kind, id, name, content)) {
            panel->SetCurrentData(id, name, content, CQuestObj::CanFinish(id) ? 1 : 0);
            return;
        }
        if (ShowCanAcceptQuest(kind, id, name)) {
            panel->SetCurrentData(id, name, "", 0);
            return;
        }
    }
    panel->SetCurrentData(-1, "", "", 0);
}

int CNotifyWinState::AddQuest(int kind, bool finished) {
    int added = 0;
    // A copy: filling lines must not be disturbed by the store changing underneath.
    const std::vector<CQuestObj*> quests = CQuestObj::m_QuestVector;
    for (CQuestObj* quest : quests) {
        if (!quest || !InKind(quest->m_nType, kind) || CQuestObj::CanFinish(quest->m_nID) != finished) continue;
        AddQuestItem(quest);
        ++added;
    }
    return added;
}

void CNotifyWinState::AddCanAcceptQuest(int kind) {
    const std::vector<_CanAcceptQuest*> quests = CQuestObj::m_CanAcceptQuest;
    for (_CanAcceptQuest* quest : quests) {
        if (!quest) continue;
        if (kind == KIND_OTHER) {
            if (InKind(quest->m_nType, kind)) AddCanAcceptQuestItem(quest);
        } else if (quest->m_nType == kind) {
            AddCanAcceptQuestItem(quest);
            return;
        }
    }
}

namespace {

bool Listed(const std::vector<int>& ids, int id) {
    for (int listed : ids)
        if (listed == id) return true;
    return false;
}

}  // namespace

std::string CNotifyWinState::QuestLine(CQuestObj* quest) {
    if (!quest) return std::string();
    // Quest names come from the server: they open no markup of their own.
    const std::string name = EscapeMarkup(quest->m_szName);
    std::string text = "{012" + GBKToUtf8(GetQuestTypeName(quest->m_nType, true)) + "}";
    if (CQuestObj::CanFinish(quest->m_nID))
        text += "{002" + name + GBKToUtf8(kDone);
    else
        text += "{002" + name + GBKToUtf8(kRunning);
    return text + QuestState()->GetQuestDetailDesc(quest->m_nID);
}

std::string CNotifyWinState::AcceptableLine(_CanAcceptQuest* quest) {
    if (!quest) return std::string();
    return "{012" + GBKToUtf8(GetQuestTypeName(quest->m_nType, true)) + "}{002" + EscapeMarkup(quest->m_szName) +
           GBKToUtf8(kAcceptable) + QuestState()->GetQuestDetailDesc(quest->m_nID);
}

void CNotifyWinState::AddQuestItem(CQuestObj* quest) {
    if (!quest || Listed(questIds, quest->m_nID)) return;
    const int id = quest->m_nID;
    const bool done = CQuestObj::CanFinish(id);
    const std::string text = QuestLine(quest);
    const std::string key = tostring(id, 0, '0');
    SetAttr(ATTRIB_ADD_ITEM, key, kDialog, kList);
    SetAttr(ATTRIB_TEXT, text, kDialog, kList, key, kDesc);
    const bool finishNow = !done && quest->m_nQuickFinish >= 1;
    SetAttr(ATTRIB_PIC, GetUIPic(finishNow ? kPicFinishNow : kPicFlyTo), kDialog, kList, key, kFly, kFlyPic);
    SetAttr(ATTRIB_PARAM_INT64, finishNow ? kModeFinishNow : kModeFlyTo, kDialog, kList, key, kFly);
    questIds.push_back(id);
}

void CNotifyWinState::AddCanAcceptQuestItem(_CanAcceptQuest* quest) {
    if (!quest || Listed(questIds, quest->m_nID)) return;
    const int id = quest->m_nID;
    const std::string text = AcceptableLine(quest);
    const std::string key = tostring(id, 0, '0');
    SetAttr(ATTRIB_ADD_ITEM, key, kDialog, kList);
    SetAttr(ATTRIB_TEXT, text, kDialog, kList, key, kDesc);
    SetAttr(ATTRIB_PARAM_INT64, kModeFlyTo, kDialog, kList, key, kFly);
    questIds.push_back(id);
}

bool CNotifyWinState::ShowQuest(int kind, int& id, std::string& name, std::string& content) {
    for (CQuestObj* quest : CQuestObj::m_QuestVector) {
        if (!quest || !InKind(quest->m_nType, kind)) continue;
        id = quest->m_nID;
        name += quest->m_szName;
        content = QuestState()->GetQuestDescription(id, true) + QuestState()->GetQuestTargetNum(quest);
        return true;
    }
    id = -1;
    name.clear();
    content.clear();
    return false;
}

bool CNotifyWinState::ShowCanAcceptQuest(int kind, int& id, std::string& name) {
    for (_CanAcceptQuest* quest : CQuestObj::m_CanAcceptQuest) {
        if (!quest || !InKind(quest->m_nType, kind)) continue;
        id = quest->m_nID;
        name += quest->m_szName;
        return true;
    }
    id = -1;
    name.clear();
    return false;
}

void CNotifyWinState::ShowUIType(int, bool show) {
    if (show) ShowForm();
    UpdateQuestInfo();
    if (listOffsetY > 0)
        SetAttr(ATTRIB_OFFSET_Y, listOffsetY, kDialog, kList);
    else
        SetAttr(ATTRIB_SCROLL_TO_TOP, true, kDialog, kList);
}

void CNotifyWinState::OnClose(UIEventEx*) {
    CActiveLeftSwitchState* panel = ActiveLeftSwitchState();
    if (IsFormShow()) {
        HideForm();
        panel->closedByTracker = 1;
        panel->SetButton_NotifyWinHideVisible(false);
        const SParam offset = GetAttr(ATTRIB_OFFSET_Y, kDialog, kList);
        listOffsetY = offset.GetType() == SPARAM_FLOAT ? offset.GetFloat() : 0.0f;
    } else {
        panel->closedByTracker = 0;
        panel->SetButton_NotifyWinHideVisible(false);
    }
}

void CNotifyWinState::ClearActivityUI(bool full) {
    ActiveLeftSwitchState()->ClearActivity();
    activityEnd = 0;
    activityName.clear();
    activityDesc.clear();
    escortKind = ESCORT_NONE;
    if (full) {
        activityMode = MODE_NONE;
        OnClose(nullptr);
    }
}

void CNotifyWinState::OnBack() {
    ClearActivityUI(true);
    CActiveLeftSwitchState* panel = ActiveLeftSwitchState();
    panel->notifyWinMode = 0;
    panel->notifyWinArg = 0;
    SetAttr(ATTRIB_REMOVE_ALL_ITEM, 0, kDialog, kList);
    HideForm();
}

void CNotifyWinState::OnLimitedActivity(UIEventEx*) {
    // The escort screens walk the character to their destination once they are built.
    if (escortKind == ESCORT_PERSONAL || escortKind == ESCORT_GUILD)
        cocos2d::CCLog("limited activity: escort %d has no destination screen yet", escortKind);
}

int CNotifyWinState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        CUIEventRecord::Allowed(event, this);
        return 1;
    }
    if (event->getCtrlID() == kDialog) {
        UIEventEx* list = event->getParam();
        if (!list || list->getCtrlID() != kList) return 1;
        UIEventEx* item = list->getParam();
        if (item && item->getEventID() == UIEVT_TOUCH_UP_IN && CUIEventRecord::Allowed(item, this)) OnQuest(item);
        return 1;
    }
    if (event->getEventID() == UIEVT_TOUCH_UP_IN && CUIEventRecord::Allowed(event, this)) OnClose(event);
    return 1;
}

void CNotifyWinState::OnQuest(UIEventEx* item) {
    if (!item) return;
    // The item is named by the quest id; anything else names no quest.
    const std::string key = item->getCtrlID();
    char* end = nullptr;
    errno = 0;
    const long id = std::strtol(key.c_str(), &end, 10);
    if (key.empty() || *end != '\0' || errno == ERANGE || id < 0 || id > 0x7fffffff) return;
    UIEventEx* touched = item->getParam();
    if (!touched || touched->getCtrlID() != kFly) {
        QuestState()->OnGoTo((int)id);
        return;
    }
    const SParam mode = GetAttr(ATTRIB_PARAM_INT64, kDialog, kList, key, kFly);
    const int value = mode.GetType() == SPARAM_INT || mode.GetType() == SPARAM_INT64 ? mode.GetInt() : 0;
    if (value == kModeFinishNow)
        CQuestObj::RequestFastOverQuest((int)id, -1);
    else
        QuestState()->OnFreeFlyTo((int)id);
}

// ---------------------------------------------------------------- the limited activity

void CNotifyWinState::Tick() {
    if (activityMode != MODE_END_TIME && activityMode != MODE_SECONDS_LEFT) return;
    CActiveLeftSwitchState* panel = ActiveLeftSwitchState();
    const long long now = NowSeconds();
    // Owners give mode 1's limit as an end time and mode 2's as a length: either way the time
    // run so far is compared with the activity's length, never with an end time.
    const long long length = activityMode == MODE_END_TIME ? activityLimit - activityStart : activityLimit;
    const bool over = now - activityStart >= length;
    if (activityMode == MODE_END_TIME) {
        if (over) {
            ClearActivityUI(true);
            return;
        }
        if (now > activityEnd) {
            panel->SetActivityTime(GBKToUtf8(std::string(kTimeLeft) + "00\xc3\xeb}"));
            return;
        }
        if (now == m_nLastSecondEnd) return;
        m_nLastSecondEnd = now;
        const long long remain = activityEnd - now;
        if (remain <= 0) {
            ClearActivityUI(true);
            return;
        }
        const int shown = remain > 0x7fffffff ? 0x7fffffff : (int)remain;
        panel->SetActivityTime(GBKToUtf8(std::string(kTimeLeft) + GetFormatStringTime(shown) + "}"));
        panel->AutoChangUIWhenActivity();
        return;
    }
    if (now == m_nLastSecondLeft) return;
    m_nLastSecondLeft = now;
    if (activityEnd <= 0 || over) {
        ClearActivityUI(true);
        return;
    }
    const int shown = activityEnd > 0x7fffffff ? 0x7fffffff : (int)activityEnd;
    --activityEnd;
    panel->SetActivityTime(GBKToUtf8(std::string(kTimeLeft) + GetFormatStringTime(shown) + "}"));
    panel->AutoChangUIWhenActivity();
}

CNotifyWinState* NotifyWinState() {
    if (CUIObjectManager* ui = UIManager())
        if (CNotifyWinState* screen = dynamic_cast<CNotifyWinState*>(ui->GetState(CNotifyWinState::kStateID)))
            return screen;
    // No screen manager yet: a formless tracker still keeps the limited activity.
    static CNotifyWinState s_spare;
    return &s_spare;
}
