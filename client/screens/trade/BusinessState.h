// The face-to-face trade screen (state 95). Least version: the pending trade requester, written
// when a trade request notice is tapped and read by the answer to it.
#pragma once

#include <string>

class CBusinessState {
public:
    enum { kStateID = 95 };
    void SetRequester(long long id, const std::string& name) {
        m_nRequesterID = id;
        m_strRequesterName = name;
    }

    long long m_nRequesterID = 0;
    std::string m_strRequesterName;
};

inline CBusinessState* BusinessState() {
    static CBusinessState s_state;
    return &s_state;
}
