// libFuzzer target: data tables, binary and tab-separated text, and every cell of what is
// accepted. Built by tools/checks/fuzz_readers.sh.
//   input[0] bit 0: 1 the bytes as they stand (the binary form), 0 with the ending zero byte the
//   text form's caller adds; the rest is the table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CCCommon.h"
#include "core/DBCFile.h"

namespace {

void Quiet(const char*) {}

size_t g_sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (cocos2d::CCSetLogSink(Quiet), true);
    (void)ready;
    if (size < 1) return 0;
    std::vector<char> bytes(data + 1, data + size);
    if (!(data[0] & 1)) bytes.push_back('\0');
    DBC::DBCFile table(1);
    if (!table.OpenFromMemory(bytes.data(), bytes.data() + bytes.size(), "fuzz")) {
        if (table.GetRecordsNum() != 0) __builtin_trap();  // a refused table stays empty
        return 0;
    }
    const int fields = table.GetFieldsNum(), records = table.GetRecordsNum();
    for (int r = 0; r < records; ++r)
        for (int c = 0; c < fields; ++c) {
            const DBC::FIELD* cell = table.Search_Posistion(r, c);
            if (!cell) __builtin_trap();
            switch (table.GetFieldType(c)) {
                case DBC::T_STRING:
                    if (cell->pString) g_sink += strlen(cell->pString);
                    break;
                case DBC::T_INT64:
                    if (cell->pInt64) g_sink += (size_t)*cell->pInt64;
                    break;
                default:
                    g_sink += (size_t)cell->iValue;
            }
        }
    g_sink += table.Search_Posistion(records, 0) != nullptr;
    g_sink += table.Search_Posistion(0, fields) != nullptr;
    table.CreateIndex(0, "fuzz");
    if (records > 0 && fields > 0 && table.GetFieldType(0) == DBC::T_INT) {
        const DBC::FIELD* first = table.Search_Posistion(0, 0);
        if (!table.Search_Index_EQU(first->iValue)) __builtin_trap();  // the first row's key is found
        g_sink += table.Search_First_Column_Equ(0, *first) != nullptr;
    }
    g_sink += table.Search_Index_EQU(-1) != nullptr;
    return 0;
}
