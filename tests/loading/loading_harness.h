// The loading screens on the screen harness, over the built resource tree (their forms, art and
// UI effects) in the game's 800-point design width, with helpers for GBK tables and visibility.
#pragma once

#include <iconv.h>

#include <string>
#include <vector>

#include "ui/UIObject.h"
#include "uimanager/screen_harness.h"

namespace loading_test {

typedef std::vector<std::string> Path;

class LoadingHarness : public screen_test::ScreenHarness {
protected:
    LoadingHarness() {
        designWidth = 800;
        designHeight = 533;
    }

public:
    std::vector<std::string> Folders() override { return {std::string(RPG_RES_DIR) + "/"}; }

    // Game text as the tables carry it (GBK); empty when it cannot be converted.
    static std::string Gbk(std::string utf8) {
        iconv_t cd = iconv_open("GBK", "UTF-8");
        if (cd == (iconv_t)-1) return std::string();
        std::string out(utf8.size() * 2 + 4, '\0');
        char* in = &utf8[0];
        char* dst = &out[0];
        size_t inLeft = utf8.size(), outLeft = out.size();
        const size_t done = iconv(cd, &in, &inLeft, &dst, &outLeft);
        iconv_close(cd);
        if (done == (size_t)-1) return std::string();
        out.resize(out.size() - outLeft);
        return out;
    }

    // The event a control raises on a touch (its touch handlers hand it up this way), without a touch.
    void Raise(int state, const Path& path, int eventId) {
        UIEventParamPointer event(eventId, nullptr);
        if (CUIObject* control = Control(state, path)) control->SetEvent(&event);
    }

    bool Visible(int state, const Path& path) { return Attr(state, ATTRIB_VISIBLE, path).GetBool(); }
    std::string Caption(int state, const Path& path) { return Attr(state, ATTRIB_CAPTION, path).stdString(); }
    float Float(int state, int attrib, const Path& path) { return Attr(state, attrib, path).GetFloat(); }
};

}  // namespace loading_test
