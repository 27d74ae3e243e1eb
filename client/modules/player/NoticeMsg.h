// One marquee message as the player module hands it on: a running number the marquee assigns
// and the text as the server sent it.
#pragma once

#include <string>

struct NoticeMsg {
    int m_nMsgID = 0;
    std::string m_strMsg;
};
