// The notice screens on the screen harness, over the built resource tree, in the game's 800 x 600
// design: a notice table made per test, the posting helpers and the control paths.
#pragma once

#include <string>
#include <vector>

#include "CCImage.h"
#include "screens/notice/HeadNoticeState.h"
#include "screens/notice/MainSystemNoticeState.h"
#include "screens/notice/ScrollNoticeState.h"
#include "screens/notice/SystemNoticeState.h"
#include "ui/Button.h"
#include "uimanager/screen_harness.h"

namespace notice_test {

typedef std::vector<std::string> Path;

const int kList = CSystemNoticeState::kStateID;
const int kButton = CMainSystemNoticeState::kStateID;
const int kHead = CHeadNoticeState::kStateID;
const int kMarquee = CScrollNoticeState::kStateID;

const Path kIndicator = {"Dialog_MainSystemNotice", "Button_SystemNotice"};
const Path kPass = {"Dialog_MainSystemNotice", "Button_Notice"};
const Path kNoticeList = {"Dialog_SystemNotice", "List_Notice"};
const Path kHeadButton = {"Dialog_HeadNotice", "Button_Notice"};
const Path kHeadNum = {"Dialog_HeadNotice", "Button_Notice", "Text_Num"};
const Path kBand = {"Dialog_ScrollNotice", "Scroll_Font"};

// One row of "notice.txt".
struct Row {
    int type;
    int inList;
    int noExpiry;
    int oneEntry;
    int life;
    int priority;
    int replace;
    std::string pic;
};

inline std::string NoticeTable(const std::vector<Row>& rows) {
    std::string text = "INT\tINT\tINT\tINT\tINT\tINT\tINT\tSTRING\n#type\tlist\tnoexp\tone\tlife\tprio\treplace\tpic\n";
    for (const Row& r : rows)
        text += std::to_string(r.type) + "\t" + std::to_string(r.inList) + "\t" + std::to_string(r.noExpiry) + "\t" +
                std::to_string(r.oneEntry) + "\t" + std::to_string(r.life) + "\t" + std::to_string(r.priority) +
                "\t" + std::to_string(r.replace) + "\t" + r.pic + "\n";
    return text;
}

const std::string kPicChat = "ArtRes/uibulk/sysnotice/type_chat.png";
const std::string kPicSystem = "ArtRes/uibulk/sysnotice/type_system.png";
const std::string kPicTrade = "ArtRes/uibulk/sysnotice/type_trade.png";
const std::string kPicTeam = "ArtRes/uibulk/sysnotice/type_team.png";

class NoticeHarness : public screen_test::ScreenHarness {
protected:
    NoticeHarness() {
        designWidth = 800;
        designHeight = 600;
    }
    void SetUp() override {
        ScreenHarness::SetUp();
        Rows(DefaultRows());
    }

public:
    static std::vector<Row> DefaultRows() {
        return {
            {1, 1, 0, 1, 300, 0, 0, kPicSystem}, {2, 1, 0, 0, 600, 0, 0, kPicChat},
            {3, 2, 0, 0, 60, 5, 0, kPicTrade},   {4, 2, 0, 1, 120, 3, 0, kPicSystem},
            {9, 1, 0, 0, 60, 0, 0, kPicTeam},    {18, 1, 0, 0, 300, 0, 0, kPicSystem},
            {22, 1, 1, 1, 600, 0, 0, kPicSystem}, {26, 1, 0, 1, 600, 0, 1, kPicSystem},
            {0, 1, 0, 0, 60, 0, 0, kPicSystem},  {29, 1, 0, 0, 60, 0, 0, kPicSystem},
        };
    }
    void Rows(const std::vector<Row>& rows) { Table(CSystemNoticeState::kTable, NoticeTable(rows)); }

    static CNotice Make(int type, NoticeAction action = nullptr, SParam p1 = SParam(), SParam p2 = SParam(),
                        SParam p3 = SParam(), SParam p4 = SParam()) {
        CNotice n;
        n.m_pfnAction = action;
        n.m_nType = type;
        n.m_Param1 = p1;
        n.m_Param2 = p2;
        n.m_Param3 = p3;
        n.m_Param4 = p4;
        return n;
    }

    CSystemNoticeState* List() { return SystemNoticeState(); }
    CHeadNoticeState* Head() { return HeadNoticeState(); }
    CScrollNoticeState* Marquee() { return ScrollNoticeState(); }
    bool Visible(int state, const Path& path) {
        const SParam v = Attr(state, ATTRIB_VISIBLE, path);
        return v.GetType() == SPARAM_BOOL && v.GetBool();
    }
    float X(int state, const Path& path) { return Attr(state, ATTRIB_X, path).GetFloat(); }
    // The picture a button was last given.
    std::string Pic(int state, const Path& path) {
        CButton* button = dynamic_cast<CButton*>(Control(state, path));
        EXPECT_NE(button, nullptr) << path.back() << " is not a button";
        return button ? button->m_Pic : std::string();
    }
    // Writes the last frame read back as a PNG into the test's temporary folder, for a look by eye.
    void SaveShot(const std::string& name) {
        if (pixels.empty()) readBack();
        cocos2d::CCImage image;
        if (image.initWithImageData(pixels.data(), (int)pixels.size(), cocos2d::CCImage::kFmtRawData, width, height))
            image.saveToFile((::testing::TempDir() + name + ".png").c_str(), false);
    }
    std::vector<int> Types(const std::vector<CNotice>& notices) {
        std::vector<int> out;
        for (const CNotice& n : notices) out.push_back(n.m_nType);
        return out;
    }
};

}  // namespace notice_test
