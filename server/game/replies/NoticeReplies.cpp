#include "game/replies/NoticeReplies.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "modules/player/ModPlayer.h"
#include "net/records/JsonRecordsTown.h"

namespace standin {

bool PushTip(CStandinServer& server, int bits, const std::string& text, int conn) {
    const unsigned short cmd = CModPlayer::CMD_SHOW_TIP_MSG;
    const char* format = GetClientResponse(cmd);
    FLASH_MSG msg;
    if (!format || msg.SetCMD(cmd, format, bits, text) != 1) return false;
    return server.Push(msg, conn);
}

bool PushBroadcast(CStandinServer& server, int bits, const std::string& text, int conn) {
    std::unique_ptr<CJSONMSG<strBroadCastMsg>> record(new CJSONMSG<strBroadCastMsg>());
    const size_t room = sizeof(record->szTipMsg) - 1;
    const size_t n = text.size() < room ? text.size() : room;
    std::memcpy(record->szTipMsg, text.data(), n);
    record->szTipMsg[n] = '\0';
    record->nType = bits;
    return server.PushJson(*record, conn);
}

std::vector<Tip> LoadTips(const std::string& path) {
    std::vector<Tip> tips;
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        char* end = nullptr;
        const long bits = tab == std::string::npos ? 0 : std::strtol(line.c_str(), &end, 10);
        if (tab == std::string::npos || end != line.c_str() + tab || bits <= 0 || bits > 1023 ||
            tab + 1 >= line.size()) {
            std::fprintf(stderr, "standin: %s line %d is not bits<TAB>text\n", path.c_str(), number);
            continue;
        }
        tips.push_back(Tip{(int)bits, line.substr(tab + 1)});
    }
    return tips;
}

TipRotation::TipRotation(CStandinServer& server, std::vector<Tip> tips, int intervalMs)
    : m_server(server), m_tips(std::move(tips)), m_intervalMs(intervalMs > 0 ? intervalMs : 1000) {
    if (!m_tips.empty()) m_thread = std::thread([this] { Run(); });
}

TipRotation::~TipRotation() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void TipRotation::Run() {
    size_t next = 0;
    std::unique_lock<std::mutex> hold(m_lock);
    while (!m_wake.wait_for(hold, std::chrono::milliseconds(m_intervalMs), [this] { return m_stop; })) {
        const Tip& tip = m_tips[next];
        next = (next + 1) % m_tips.size();
        hold.unlock();
        PushTip(m_server, tip.bits, tip.text);
        hold.lock();
    }
}

}  // namespace standin
