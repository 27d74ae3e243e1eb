#include "screens/quest/QuestState.h"

#include "screens/notice/NotifyWinState.h"
#include "screens/notice/SystemNoticeState.h"
#include "world/QuestObj.h"

std::string CQuestState::GetQuestTargetNum(CQuestObj* quest) {
    if (!quest) return std::string();
    return "(" + std::to_string(quest->m_Target.m_nCurCount) + "/" + std::to_string(quest->m_Target.m_nNeedCount) +
           ")";
}

std::string CQuestState::GetQuestDescription(int questId, bool withCounts) {
    CQuestObj* quest = CQuestObj::GetQuest(questId);
    if (!quest) return std::string();
    (void)withCounts;
    return quest->m_Target.m_szDesc;
}

std::string CQuestState::GetQuestDetailDesc(int questId) {
    CQuestObj* quest = CQuestObj::GetQuest(questId);
    if (!quest) return std::string();
    // Target texts come from the server: their colour runs are kept, any other markup made plain.
    return KeepColourRuns(quest->m_Target.m_szDesc) + GetQuestTargetNum(quest);
}

int CQuestState::OnGoTo(int questId) {
    m_nLastGoTo = questId;
    return 0;
}

void CQuestState::OnFreeFlyTo(int questId) {
    if (!CanUseFlyTo(true)) return;
    m_nLastFlyTo = questId;
}

CQuestState* QuestState() {
    static CQuestState s_log;
    return &s_log;
}
