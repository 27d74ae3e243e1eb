// The message module: owns command 0xFF00, which carries every record-bodied message,
// and 0xFF01, the server's heartbeat. Received records are dispatched by their id to
// the receiving function bound to that id.
#pragma once

#include <functional>
#include <map>

#include "net/CmdRegistry.h"
#include "net/JsonMsg.h"

class CModNet : public CBaseModule {
public:
    void Init() override;

    int Handle_NetMsg(FLASH_MSG* message, CObject* object);   // 0 handled or unknown id, -1 unreadable
    int Handle_NetTick(FLASH_MSG* message, CObject* object);  // stamps the heartbeat; 0

    // Binds a received record to its receiving function (the first binding of an id wins).
    template <class T>
    void RegistJsonMsg(std::function<void(CJSONMSG<T>&)> receive);

    bool HasJsonMsg(int id) const { return m_decoders.count(id) != 0; }

private:
    typedef std::function<int(FLASH_MSG*)> Decoder;
    std::map<int, Decoder> m_decoders;
};

CModNet* ModNet();

// Binds the received records to their module functions; called once by CModNet::Init.
void RegistJsonMsgTable(CModNet& mod);

// One line for a record that is dropped instead of delivered.
void LogDroppedJsonMsg(int id, const char* why, int detail);

// Reads a record-bodied message into record T, as the dispatcher does: the id, then the
// first row. 1 when the record may be delivered; 0 (logged) when the payload cannot be
// read with T's format, leaves bytes behind the row, brings no row for a record that has
// members, or a row that does not fit T. Rows after the first are ignored.
template <class T>
int DecodeJsonMsg(const FLASH_MSG& message, CJSONMSG<T>& record) {
    CJSON table;
    int id = 0, used = 0;
    if (message.GetCMDUsed(&used, record.FormatChar(), &id, &table) != 1) {
        LogDroppedJsonMsg(T::m_ID, "payload unreadable", 0);
        return 0;
    }
    if (used != message.PayloadSize()) {
        LogDroppedJsonMsg(T::m_ID, "bytes after the row", message.PayloadSize() - used);
        return 0;
    }
    if (table.ArrayCount() == 0) {
        if (record.MemberCount() == 0) return 1;
        LogDroppedJsonMsg(T::m_ID, "no row", 0);
        return 0;
    }
    if (!record.DeFormat(*table[0])) {
        LogDroppedJsonMsg(T::m_ID, "row does not fit the record", table[0]->ValueCount());
        return 0;
    }
    return 1;
}

template <class T>
void CModNet::RegistJsonMsg(std::function<void(CJSONMSG<T>&)> receive) {
    if (!receive || m_decoders.count(T::m_ID)) return;
    m_decoders[T::m_ID] = [receive](FLASH_MSG* message) -> int {
        CJSONMSG<T> record;
        if (!DecodeJsonMsg(*message, record)) return -1;
        receive(record);
        return 0;
    };
}
