// Reassembly of the received byte stream into packets, one record per connection.
// Frames follow each other with nothing between them; the length word alone finds
// the end of a frame. Shared by the client connection and the stand-in server.
#pragma once

#include <cstring>

#include "CCCommon.h"
#include "net/FlashMsg.h"
#include "net/NetCommon.h"

enum {
    NET_MIN_LENGTH_WORD = 20,     // the command header
    NET_MAX_LENGTH_WORD = 65527,  // frame length must fit 16 bits
};

class CFrameAssembler {
public:
    CFrameAssembler() = default;
    ~CFrameAssembler() { Reset(); }
    CFrameAssembler(const CFrameAssembler&) = delete;
    CFrameAssembler& operator=(const CFrameAssembler&) = delete;

    // Feeds n bytes; each completed packet goes to deliver(FLASH_MSG*), which owns it.
    // Returns n, or 0 when a frame was bad (it and the rest of these bytes are dropped).
    template <class Deliver>
    int Feed(int netId, const char* bytes, int n, Deliver&& deliver) {
        if (n < 1 || !bytes) return 0;
        int pos = 0;
        while (pos < n) {
            if (!m_msg) {
                m_msg = g_AllocClientMsg();
                if (!m_msg) return Drop("no memory for a packet");
                m_msg->SetNetID(netId);
            }
            if (m_received < 8) {
                int take = 8 - m_received;
                if (take > n - pos) take = n - pos;
                std::memcpy(m_head + m_received, bytes + pos, take);
                m_received += take;
                pos += take;
                if (m_received < 8) break;
                unsigned int word = NetReadU32(m_head);
                if (word < NET_MIN_LENGTH_WORD || word > NET_MAX_LENGTH_WORD) {
                    cocos2d::CCLog("received frame dropped: length word %u out of range", word);
                    Reset();
                    return 0;
                }
                if (!m_msg->AllocData((int)word + 8)) return Drop("no memory for a frame");
                std::memcpy(m_msg->Data()->block, m_head, 8);
                continue;
            }
            int total = m_msg->TotalSize();
            int take = total - m_received;
            if (take > n - pos) take = n - pos;
            std::memcpy(m_msg->Data()->block + m_received, bytes + pos, take);
            m_received += take;
            pos += take;
            if (m_received == total) {
                FLASH_MSG* done = m_msg;
                m_msg = nullptr;
                m_received = 0;
                deliver(done);
            }
        }
        return n;
    }

    void Reset() {
        g_FreeClientMsg(m_msg);
        m_msg = nullptr;
        m_received = 0;
    }

    int Received() const { return m_received; }

private:
    int Drop(const char* why) {
        cocos2d::CCLog("received frame dropped: %s", why);
        Reset();
        return 0;
    }

    FLASH_MSG* m_msg = nullptr;
    int m_received = 0;
    unsigned char m_head[8] = {0};
};
