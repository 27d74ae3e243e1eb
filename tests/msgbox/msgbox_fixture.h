// The message box screens on their real forms over the built tree: boxes go to the real message
// box screen (not the harness's capture), the guide paces them as the main loop does, and the
// callbacks the rows name are recorded.
#pragma once

#include <gtest/gtest.h>


#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Common.h"
#include "screens/guide/NGuideMgr.h"
#include "screens/msgbox/MsgBoxState.h"
#include "ui/UIObject.h"
#include "uimanager/screen_harness.h"
#include "gbk_text.h"

namespace msgbox_test {

// One callback run: which one and the four values it got.
struct Call {
    std::string name;
    SParam v[4];
};

std::vector<Call>& Calls();
// The finder the message box uses in these tests: "OnTestEnter", "OnTestCancel",
// "OnTestAskAgain" (asks box 312 again), "OnTestCancelAskAgain" (asks box 312 again from a
// Cancel), "OnCancleAttackShouWei" (recorded); any other name as the game's table has it.
UICallBack FindTestCallBack(std::string name);

class MsgBoxHarness : public screen_test::ScreenHarness {
protected:
    MsgBoxHarness() {
        designWidth = 800;
        designHeight = 600;
    }

    void SetUp() override {
        ScreenHarness::SetUp();
        UseRealBoxes();
        NGuideMgr()->Reset();
        Calls().clear();
        savedFinder = CMsgBoxState::s_pFindCallBack;
        CMsgBoxState::s_pFindCallBack = &FindTestCallBack;
        Put("ArtRes/tousle/cursor.png", res_test::SolidPng(2, 24, {255, 255, 255, 255}));
    }
    void TearDown() override {
        // The engine's log tells what the screens did when a check failed.
        if (HasFailure())
            for (const std::string& line : logLines) std::fprintf(stderr, "log: %s\n", line.c_str());
        CMsgBoxState::s_pFindCallBack = savedFinder;
        NGuideMgr()->Reset();
        ScreenHarness::TearDown();
    }

    // A table of the built tree (GBK, or the binary form) under its id.
    void BuiltTable(int id, const std::string& file) {
        std::ifstream in(std::string(RPG_RES_DIR) + "/Data/" + file, std::ios::binary);
        std::stringstream data;
        data << in.rdbuf();
        ASSERT_FALSE(data.str().empty()) << file << " is not in the built tree";
        ASSERT_TRUE(tables->Put(id, data.str())) << file;
    }
    // A table written here in UTF-8, stored in GBK as the client reads it.
    void GbkTable(int id, const std::string& utf8) { Table(id, Gbk(utf8)); }
    static std::string Gbk(const std::string& utf8) { return test_text::Gbk(utf8); }

    // One frame of the main loop: the UI tick, then the guide's step.
    void Pump() {
        Step(16);
        NGuideMgr()->Logic();
    }

    CMsgBoxState* Box() { return MsgBoxState(); }
    void Ask(int id, const std::string& text, SParam a = SParam(0), SParam b = SParam(0), SParam c = SParam(0),
             SParam d = SParam(0)) {
        Manager().CreateMessageBox(id, text, a, b, c, d);
    }
    // The box on display, 0 for none.
    int Shown() { return Box()->IsFormShow() ? Box()->curBoxId : 0; }
    std::vector<std::string> Bg(const std::string& name) { return {"Dialog_MsgBox", "Static_BG", name}; }
    void Press(const std::string& name) { Click(CMsgBoxState::kStateID, Bg(name)); }
    // The count-down bar running out, raised the way the bar raises it.
    void RunOut() {
        if (CUIObject* bar = Control(CMsgBoxState::kStateID, Bg("Progress"))) {
            UIEventParam ended(UIEVT_ANI_END);
            bar->SetEvent(&ended);
        }
    }
    bool LogHas(const std::string& part) {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    UICallBack (*savedFinder)(std::string) = nullptr;
};

}  // namespace msgbox_test
