// The loading screens on the screen harness, over the built resource tree (their forms, art and
// UI effects) in the game's 800-point design width, with helpers for GBK tables and visibility.
#pragma once


#include <string>
#include <vector>

#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "ui/UIObject.h"
#include "uimanager/screen_harness.h"
#include "gbk_text.h"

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
    static std::string Gbk(const std::string& utf8) { return test_text::Gbk(utf8); }

    // The event a control raises on a touch (its touch handlers hand it up this way), without a touch.
    void Raise(int state, const Path& path, int eventId) {
        UIEventParamPointer event(eventId, nullptr);
        if (CUIObject* control = Control(state, path)) control->SetEvent(&event);
    }

    // A sound engine over a music table of rows 0 to 9 (row k: "music/k.mp3") that only logs what
    // it would start; the music started so far, in order, are read back with Music().
    void UseMusicTable() {
        std::string text = "INT\tSTRING\tSTRING\n#id\tfolder\tfile\n";
        for (int k = 0; k <= 9; ++k) text += std::to_string(k) + "\tmusic\t" + std::to_string(k) + ".mp3\n";
        Table(5002, text);
        sound.m_bMusicOn = false;
        savedSound = CGameProcedure::s_pSoundEngine;
        CGameProcedure::s_pSoundEngine = &sound;
        soundSet = true;
    }
    std::vector<std::string> Music() {
        std::vector<std::string> started;
        for (const std::string& line : logLines) {
            const std::string head = "the music = ";
            if (line.compare(0, head.size(), head) == 0 && line.size() > head.size() + 6 &&
                line.compare(line.size() - 6, 6, " start") == 0)
                started.push_back(line.substr(head.size(), line.size() - head.size() - 6));
        }
        return started;
    }
    void TearDown() override {
        if (soundSet) CGameProcedure::s_pSoundEngine = savedSound;
        ScreenHarness::TearDown();
    }

    bool Visible(int state, const Path& path) { return Attr(state, ATTRIB_VISIBLE, path).GetBool(); }
    std::string Caption(int state, const Path& path) { return Attr(state, ATTRIB_CAPTION, path).stdString(); }
    float Float(int state, int attrib, const Path& path) { return Attr(state, attrib, path).GetFloat(); }

private:
    CSoundEngine sound;
    CSoundEngine* savedSound = nullptr;
    bool soundSet = false;
};

}  // namespace loading_test
