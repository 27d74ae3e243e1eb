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

template <class T>
void CModNet::RegistJsonMsg(std::function<void(CJSONMSG<T>&)> receive) {
    if (!receive || m_decoders.count(T::m_ID)) return;
    m_decoders[T::m_ID] = [receive](FLASH_MSG* message) -> int {
        CJSON table;
        CJSONMSG<T> record;
        int id = 0;
        if (message->GetCMD(record.FormatChar(), &id, &table) != 1) return -1;
        if (table.ArrayCount() > 0) record.DeFormat(*table[0]);
        receive(record);
        return 0;
    };
}
