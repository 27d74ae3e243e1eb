// Quest objects. Least version: the stripper of the designers' quest-text markup (links, count
// labels, slash tags), which the notice screens run over server texts before showing them; the
// store of running and acceptable quests with what the quest tracker reads of them; the
// finish-at-once request.
#pragma once

#include <string>
#include <vector>

// The target of a quest: its progress against the count needed.
struct _Target {
    int m_nKind = -1;
    int m_nTargetID = -1;
    int m_nCurCount = 0;
    int m_nNeedCount = 0;
    std::string m_szDesc;
};

// A quest the player may accept.
struct _CanAcceptQuest {
    int m_nID = -1;
    int m_nType = -1;
    std::string m_szName;
};

class CQuestObj {
public:
    int m_nID = -1;
    int m_nType = 0;
    std::string m_szName;
    // Positive when the quest may be finished at once (the eleventh value of the accept message).
    int m_nQuickFinish = 0;
    _Target m_Target;

    // The running quests in the order they were added, and the acceptable ones; both may hold
    // null entries. The store owns neither.
    static std::vector<CQuestObj*> m_QuestVector;
    static std::vector<_CanAcceptQuest*> m_CanAcceptQuest;
    // The running quest of that id, or null.
    static CQuestObj* GetQuest(int id);
    // Whether that running quest's progress has reached its target count.
    static bool CanFinish(int id);
    // Asks to finish the quest at once (mode -1: the offer, 1 normal award, 2 double award).
    static void RequestFastOverQuest(int id, int mode);

    // Strips the markup of a NUL-terminated text in place; the result is never longer than the
    // text. Null, and the buffer unchanged, when the text is null or empty or nothing visible
    // remains.
    static char* ProcessContentStr(char* text);
    // The same walk into a growable string; empty when nothing visible remains.
    static std::string ProcessContentText(const std::string& text);
};
