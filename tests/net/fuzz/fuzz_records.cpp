// libFuzzer target: the record reader. Built by tools/checks/fuzz_net.sh.
//   input[0] picks one of the received records, the rest is the payload behind its id.
// Each input goes through the dispatcher with the real table; and whatever the reader
// accepts must survive being sent again: read, convert back, pack, read again, and the
// two conversions must agree.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "CCCommon.h"
#include "net/ModNet.h"
#include "net/NetCommon.h"
#include "net/records/JsonRecordCatalogue.h"

namespace {

void Quiet(const char*) {}

bool SameTable(const CJSON& a, const CJSON& b);

bool SameRow(const CJSON_ARRAY& a, const CJSON_ARRAY& b) {
    if (a.ValueCount() != b.ValueCount()) return false;
    for (int i = 0; i < a.ValueCount(); ++i) {
        const CJSON_VALUE& x = *a[i];
        const CJSON_VALUE& y = *b[i];
        if (x.Type() != y.Type()) return false;
        switch (x.Type()) {
            case JSON_TYPE_BYTE:
                if (x.ReadByte() != y.ReadByte()) return false;
                break;
            case JSON_TYPE_INT:
                if (x.ReadInt() != y.ReadInt()) return false;
                break;
            case JSON_TYPE_LONG:
                if (x.ReadLong() != y.ReadLong()) return false;
                break;
            case JSON_TYPE_FLOAT: {
                float fx = x.ReadFloat(), fy = y.ReadFloat();
                if (std::memcmp(&fx, &fy, sizeof fx) != 0) return false;
                break;
            }
            case JSON_TYPE_STRING:
                if (std::strcmp(x.ReadString(), y.ReadString()) != 0) return false;
                break;
            case JSON_TYPE_JSON:
                if (!SameTable(*x.ReadJson(), *y.ReadJson())) return false;
                break;
            default:
                return false;
        }
    }
    return true;
}

bool SameTable(const CJSON& a, const CJSON& b) {
    if (a.ArrayCount() != b.ArrayCount()) return false;
    for (int r = 0; r < a.ArrayCount(); ++r)
        if (!SameRow(*a[r], *b[r])) return false;
    return true;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Read, convert back, pack, read again.
template <class T>
void Reread(const FLASH_MSG& msg) {
    std::unique_ptr<CJSONMSG<T>> first(new CJSONMSG<T>());
    if (!DecodeJsonMsg(msg, *first)) return;
    std::unique_ptr<CJSON_ARRAY> row(first->FormatToJsonArray());
    Check((row != nullptr) == (first->MemberCount() > 0));
    CJSON table;
    if (row) table.AddArray(first->FormatToJsonArray());
    FLASH_MSG again;
    // A row the reader took may still be too big to send again (the send area is bounded).
    if (!again.SetCMD(0xFF00, first->FormatChar(), (int)T::m_ID, &table)) return;
    std::unique_ptr<CJSONMSG<T>> second(new CJSONMSG<T>());
    Check(DecodeJsonMsg(again, *second) == 1);
    std::unique_ptr<CJSON_ARRAY> row2(second->FormatToJsonArray());
    Check((row2 != nullptr) == (row != nullptr));
    if (row) Check(SameRow(*row, *row2));
}

struct Entry {
    int id;
    void (*reread)(const FLASH_MSG&);
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
#define RPG_ENTRY(T) {T::m_ID, &Reread<T>},
        RPG_RECEIVED_JSON_RECORDS(RPG_ENTRY)
#undef RPG_ENTRY
    };
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        cocos2d::CCSetLogSink(&Quiet);
        ModNet()->Init();
        return true;
    }();
    (void)ready;
    if (size < 1 || size > 65535 - 32) return 0;
    const Entry& e = Entries()[data[0] % Entries().size()];
    int len = (int)size - 1 + 4;
    FLASH_MSG msg;
    if (!msg.AllocData(len)) return 0;
    char* b = msg.Data()->block;
    std::memset(b, 0, NET_CMD_HEAD_SIZE);
    NetWriteU32(b, (unsigned)len + 20);
    NetWriteU32(b + 4, (unsigned)(36 - len));
    b[8] = (char)255;
    NetWriteU32(b + 16, 0xFF00);
    NetWriteU32(b + NET_CMD_HEAD_SIZE, (unsigned)e.id);
    if (size > 1) std::memcpy(b + NET_CMD_HEAD_SIZE + 4, data + 1, size - 1);

    ModNet()->Handle_NetMsg(&msg, nullptr);
    e.reread(msg);
    return 0;
}
