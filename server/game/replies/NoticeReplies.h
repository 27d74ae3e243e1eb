// What the server pushes to the notice screens: a tip by destination bits (command 78) and a
// broadcast record, each reaching the marquee, the notice list, the chat or a client notice by
// its bits.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/StandinServer.h"

namespace standin {

// Destination bits of tips and broadcasts.
enum TipBits { TIP_CHAT = 1, TIP_UP_NOTICE = 2, TIP_CLIENT_NOTICE = 4, TIP_MARQUEE = 8, TIP_NOTICE_LIST = 16 };

// A tip to one connection (or all with -1); false when it could not be packed or sent.
bool PushTip(CStandinServer& server, int bits, const std::string& text, int conn = -1);
// A broadcast record; the text is cut to the record's field.
bool PushBroadcast(CStandinServer& server, int bits, const std::string& text, int conn = -1);

struct Tip {
    int bits = 0;
    std::string text;
};

// Tips of the sample world, one "bits<TAB>text" a line ('#' starts a comment); a line without
// both is skipped with one log line. Empty when the file cannot be read.
std::vector<Tip> LoadTips(const std::string& path);

// Pushes the tips in turn to every connection, one each interval, for as long as it lives.
class TipRotation {
public:
    TipRotation(CStandinServer& server, std::vector<Tip> tips, int intervalMs);
    ~TipRotation();
    TipRotation(const TipRotation&) = delete;
    TipRotation& operator=(const TipRotation&) = delete;

private:
    void Run();

    CStandinServer& m_server;
    std::vector<Tip> m_tips;
    int m_intervalMs;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace standin
