// libFuzzer target: received bytes through frame reassembly, then every packet through
// the unpacking formats and the record dispatcher. Built by tools/checks/fuzz_net.sh.
//   input[0] picks how the bytes are cut into reads, the rest is the byte stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "net/FrameAssembler.h"
#include "net/JsonMsg.h"
#include "net/ModNet.h"

namespace {

struct fzItem : CJsonRecord<fzItem, 7001> {
    int a, b;
    char name[12];
    fzItem() {
        RegistFormat(a, "a"); RegistValue(a);
        RegistFormat(name, "name"); RegistValue(name);
        RegistFormat(b, "b"); RegistValue(b);
    }
};
struct fzBattle : CJsonRecord<fzBattle, 7002> {
    int nLayer;
    CJsonArrayList<fzItem> m_arrItems;
    long long lID;
    unsigned char bFlag;
    float fRate;
    CJsonArrayList<fzItem> m_arrMore;
    fzBattle() {
        RegistFormat(nLayer, "nLayer"); RegistValue(nLayer);
        RegistFormat(m_arrItems, "m_arrItems"); RegistValue(m_arrItems);
        RegistFormat(lID, "lID"); RegistValue(lID);
        RegistFormat(bFlag, "bFlag"); RegistValue(bFlag);
        RegistFormat(fRate, "fRate"); RegistValue(fRate);
        RegistFormat(m_arrMore, "m_arrMore"); RegistValue(m_arrMore);
    }
};

long long g_sink = 0;

void Quiet(const char*) {}

void Unpack(const FLASH_MSG& m) {
    unsigned char b = 0;
    short t = 0;
    int d = 0;
    float f = 0;
    long long l = 0;
    double F = 0;
    char s[40];
    char raw[64];
    MSG_BLOCK blk = {raw, (int)sizeof raw};
    std::string str;
    g_sink += m.GetCMD("%d", &d);
    g_sink += m.GetCMD("%b%t%d%f%l%F%s%m", &b, &t, &d, &f, &l, &F, s, &blk);
    g_sink += m.GetCMD("%s%s%s", s, (char*)raw, 8, &str);
    {
        CJSON table;
        g_sink += m.GetCMD("%[%d%s]", &table);
    }
    {
        CJSON table;
        g_sink += m.GetCMD("%d%[%d%[%d%d%d%d%d%d]%d]", &d, &table);
    }
    {
        CJSON table;
        g_sink += m.GetCMD("%[%b%t%l%F%f%[%s%B]]%d", &table, &d);
    }
    {
        CJSON table;
        g_sink += m.GetCMD("%l%[%c%[]%d]", &l, &table);
    }
    g_sink += ModNet()->Handle_NetMsg(const_cast<FLASH_MSG*>(&m), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        cocos2d::CCSetLogSink(&Quiet);
        ModNet()->Init();
        ModNet()->RegistJsonMsg<fzItem>([](CJSONMSG<fzItem>& r) { g_sink += r.a + r.name[0]; });
        ModNet()->RegistJsonMsg<fzBattle>([](CJSONMSG<fzBattle>& r) { g_sink += r.m_arrItems.Count() + r.bFlag; });
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    unsigned cut = data[0];
    const char* bytes = (const char*)data + 1;
    int left = (int)size - 1;
    CFrameAssembler assembler;
    std::vector<FLASH_MSG*> done;
    int pos = 0, step = 0;
    while (pos < left) {
        // Reads of varying length, from 1 byte up.
        int n = 1 + (int)((cut * 131u + step * 17u) % (cut % 8 == 0 ? 4096u : 64u));
        if (n > left - pos) n = left - pos;
        assembler.Feed(5, bytes + pos, n, [&](FLASH_MSG* m) { done.push_back(m); });
        pos += n;
        ++step;
    }
    for (FLASH_MSG* m : done) {
        Unpack(*m);
        g_FreeClientMsg(m);
    }
    return 0;
}
