// libFuzzer target: the UI's own files. Built by tools/checks/fuzz_readers.sh.
//   input[0] picks the reader: 0 a form, 1 control templates, 2 type definitions, 3 the colour
//   table, 4 the UI effect table; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "CCCommon.h"
#include "ui/ColorTable.h"
#include "ui/CtrlDef.h"
#include "ui/DefCtrlMgr.h"
#include "ui/UIEffectMgr.h"
#include "ui/UITypeDefineMgr.h"

namespace {

void Quiet(const char*) {}

size_t g_sink = 0;

// Every definition of the tree, children first; each one's parent is the one it hangs under.
void Walk(const CCtrlDef& def, int depth) {
    if (depth > 200) __builtin_trap();  // deeper than the reader's cap allows
    g_sink += def.m_Attr.id.size() + def.m_Font.FontName.size();
    for (const CCtrlDef* child : def.m_vecChildDef) {
        if (!child || child->m_pParentDef != &def) __builtin_trap();
        Walk(*child, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (cocos2d::CCSetLogSink(Quiet), true);
    (void)ready;
    if (size < 1) return 0;
    const char* text = (const char*)data + 1;
    const size_t n = size - 1;
    switch (data[0] % 5) {
        case 0: {
            CCtrlDef def;
            if (def.LoadFromMemory(text, n, "fuzz")) Walk(def, 0);
            break;
        }
        case 1: {
            CDefCtrlMgr templates;
            templates.LoadFromMemory(text, n, "fuzz");
            g_sink += templates.Count();
            break;
        }
        case 2: {
            CUITypeDefineMgr defines;
            defines.LoadFromMemory(text, n, "fuzz");
            g_sink += defines.Count() + defines.GetDefineValue("FONT_SIZE").size();
            break;
        }
        case 3: {
            CColorTableMgr colours;
            colours.LoadFromMemory(text, n);
            g_sink += colours.Count() + (colours.Find(CColorTableMgr::MakeKey(255, 255, 255)) != nullptr);
            break;
        }
        default: {
            static CUIEffectMgr* effects = new CUIEffectMgr();
            effects->Clear();
            effects->LoadFromMemory(text, n);
            g_sink += effects->m_mapEffect.size() + (effects->Find(1) != nullptr);
            break;
        }
    }
    return 0;
}
