// The quest tracker (state 173, form 176): the player's running and acceptable quests grouped by
// kind, one line each with a button that flies there or finishes the quest at once; a touch on
// a line walks there. It also keeps the one limited activity (an activity-scene count-down or an
// escort run) and drives its count-down text in the left switch panel. The fly-to rule that
// decides whether the player may fly now lives here too.
#pragma once

#include <string>
#include <vector>

#include "uimanager/UIState.h"

class CQuestObj;
struct _CanAcceptQuest;

// Whether the own character may fly to a quest's place now; when not and asked to, one client
// notice tells why (93 to 96).
bool CanUseFlyTo(bool showNotice);

class CNotifyWinState : public CUIState {
public:
    enum { kStateID = 173, kFormID = 176 };
    // Quest kinds of the list: types 0, 1 and 3, and kind 14 for every other type.
    enum { KIND_OTHER = 14 };
    // Count-down modes of the limited activity.
    enum { MODE_NONE = 0, MODE_END_TIME = 1, MODE_SECONDS_LEFT = 2 };
    // Escorts: personal and guild.
    enum { ESCORT_NONE = 0, ESCORT_GUILD = 1, ESCORT_PERSONAL = 2 };

    CNotifyWinState();
    ~CNotifyWinState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    void OnClose(UIEventEx* event) override;
    int OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) override;

    // Rebuilds the list and the left panel's current-quest line.
    void UpdateQuestInfo();
    void ShowUIType(int type, bool show);
    void ClearActivityUI(bool full);
    void CloseActivityUI() { ClearActivityUI(true); }
    // Going back to login or changing character.
    void OnBack();
    void OnLimitedActivity(UIEventEx* event);
    static std::string GetQuestTypeName(int type, bool withColon);

    int AddQuest(int kind, bool finished);
    void AddCanAcceptQuest(int kind);
    void AddQuestItem(CQuestObj* quest);
    void AddCanAcceptQuestItem(_CanAcceptQuest* quest);
    bool ShowQuest(int kind, int& id, std::string& name, std::string& content);
    bool ShowCanAcceptQuest(int kind, int& id, std::string& name);
    void OnQuest(UIEventEx* itemEvent);
    // The rich text of a line: type label, name and state, then the quest's details.
    static std::string QuestLine(CQuestObj* quest);
    static std::string AcceptableLine(_CanAcceptQuest* quest);

    // Whether a quest type belongs to a list kind.
    static bool InKind(int type, int kind);
    // The clock of the activity fields, in whole seconds; owners fill activityStart from it.
    static long long NowSeconds();

    std::vector<int> questIds;
    std::string activityName;
    std::string activityDesc;
    int escortKind = ESCORT_NONE;
    int activityMode = MODE_NONE;
    // Mode 1: the end time (seconds of the game clock); mode 2: the seconds left.
    long long activityEnd = 0;
    // When the activity was set (NowSeconds).
    long long activityStart = 0;
    // Mode 1: the end time, as activityEnd; mode 2: the run's length in seconds.
    long long activityLimit = 0;
    float listOffsetY = 0;

private:
    // The last whole second each count-down mode handled.
    long long m_nLastSecondEnd = 0;
    long long m_nLastSecondLeft = 0;
};

// The live tracker, made on first use; a formless spare without a screen manager.
CNotifyWinState* NotifyWinState();
