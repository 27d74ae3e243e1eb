// The quest log (state 15). Least version: the quest texts the tracker shows and the travel it
// asks for; walking and the quick-travel request come with the quest log's own work, so those
// two only check the rules and keep the quest they were asked for.
#pragma once

#include <string>

class CQuestObj;

class CQuestState {
public:
    enum { kStateID = 15 };

    // The target description of a running quest, with its progress.
    std::string GetQuestDescription(int questId, bool withCounts);
    // The progress of a quest's target as "(current/needed)".
    std::string GetQuestTargetNum(CQuestObj* quest);
    // The tracker's detail line of a running quest; empty for other quests.
    std::string GetQuestDetailDesc(int questId);
    // Walks to the quest's place; 0 when a walk was asked for.
    int OnGoTo(int questId);
    // Flies to the quest's place when the fly-to rule allows it now.
    void OnFreeFlyTo(int questId);

    int m_nLastGoTo = -1;
    int m_nLastFlyTo = -1;
};

CQuestState* QuestState();
