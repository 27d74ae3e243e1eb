#include "world/QuestObj.h"

#include <cstring>

#include "core/Common.h"
#include "net/CmdRegistry.h"
#include "net/ServerNet.h"
#include "world/ModQuest.h"

namespace {

// "数量:" in GBK, converted once.
const std::string& CountLabel() {
    static const std::string label = GBKToUtf8("\xca\xfd\xc1\xbf:");
    return label;
}

}  // namespace

std::string CQuestObj::ProcessContentText(const std::string& t) {
    const size_t n = t.size();
    std::string out;
    out.reserve(n);
    if (n == 0) return out;
    const size_t last = n - 1;
    for (size_t i = 0; i < n; ++i) {
        const char c = t[i];
        if (c == '<') {
            if (i + 1 < n && t[i + 1] == '(' && i + 2 < n && t[i + 2] == 'n') {
                if (i + 2 >= last) {
                    i += 2;
                    continue;
                }
                size_t j = i + 3;
                for (; j <= last; ++j) {
                    if (t[j] == ')') break;
                    out += t[j];
                }
                i = j;
            } else if (i + 1 < n && t[i + 1] == '(') {
                const size_t close = t.find(')', i + 2);
                i = close == std::string::npos ? n : close;
            } else if (i + 2 < n && t[i + 1] == '#' && t[i + 2] == 'c') {
                const size_t close = t.find('#', i + 3);
                i = close == std::string::npos ? n : close;
            }
            continue;
        }
        if (c == '$') {
            if (i + 7 < n && t[i + 1] == 'c' && t[i + 6] == '$' && t[i + 7] == '/') {
                out += CountLabel();
                i += 7;
            }
            continue;
        }
        if (c == '>' || c == '[' || c == ']') continue;
        if (c == '#') {
            if (i + 1 < n && t[i + 1] == '#') out += '#';
            continue;
        }
        if (c == '/') {
            const size_t close = t.find('>', i + 1);
            i = close == std::string::npos ? n : close;
            continue;
        }
        out += c;
    }
    return out;
}

char* CQuestObj::ProcessContentStr(char* text) {
    if (!text || !*text) return nullptr;
    const std::string out = ProcessContentText(text);
    // The label is shorter than the eight characters it replaces, so the result fits.
    if (out.empty() || out.size() > std::strlen(text)) return nullptr;
    std::memcpy(text, out.c_str(), out.size() + 1);
    return text;
}

std::vector<CQuestObj*> CQuestObj::m_QuestVector;
std::vector<_CanAcceptQuest*> CQuestObj::m_CanAcceptQuest;

CQuestObj* CQuestObj::GetQuest(int id) {
    for (CQuestObj* quest : m_QuestVector)
        if (quest && quest->m_nID == id) return quest;
    return nullptr;
}

bool CQuestObj::CanFinish(int id) {
    const CQuestObj* quest = GetQuest(id);
    return quest && quest->m_Target.m_nCurCount >= quest->m_Target.m_nNeedCount;
}

void CQuestObj::RequestFastOverQuest(int id, int mode) {
    FLASH_MSG msg;
    const int cmd = CModQuest::CMD_FAST_OVER_QUEST;
    if (msg.SetCMD(cmd, GetClientRequest(cmd), id, mode) == 1) Net()->SendCmdMsg(&msg, (unsigned int)-1);
}
