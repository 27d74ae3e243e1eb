// What a tapped notice does: the boxes its action raises with their texts and values (names
// and server texts escaped for the box's markup), the screens it opens, its guards; the tips and
// broadcasts of the stand-in server reaching the marquee and the notice list over loopback; and
// what a player sees of the marquee and the notice list.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "CCNode.h"
#include "game/replies/NoticeReplies.h"
#include "modules/item/ModItem.h"
#include "modules/player/ModPlayer.h"
#include "screens/settings/SystemState.h"
#include "net/ServerNet.h"
#include "notice_fixture.h"
#include "screens/chat/FactionChatState.h"
#include "screens/chat/SingleChatState.h"
#include "screens/hud/RoleTargetState.h"
#include "screens/trade/BusinessState.h"
#include "temp_dir.h"
#include "ui/UIObject.h"
#include "uimanager/UICallBack.h"
#include "gbk_text.h"

using namespace notice_test;

namespace {

typedef CSystemNoticeState S;

using test_text::Gbk;

// The game's markup characters; none may reach a box text from a name or a server text.
bool HasMarkup(const std::string& text) { return text.find_first_of("{}[]#&|<>^/") != std::string::npos; }

class NoticeActions : public NoticeHarness {
protected:
    void SetUp() override {
        NoticeHarness::SetUp();
        // The message boxes as shipped, in the client's encoding.
        std::ifstream in(std::string(RPG_SOURCE_DIR) + "/assets/Data/MsgBoxInfo.txt");
        std::stringstream text;
        text << in.rdbuf();
        Table(5222, Gbk(text.str()));
        Table(3000, Gbk("INT\tSTRING\n#id\tname\n501\t寒铁剑\n502\t\n"));
        // Scenes as their table lays them out: id, name, map file, then numbers.
        std::string scenes = "INT\tSTRING\tSTRING", names = "#id\tname\tmap";
        for (int c = 3; c < 26; ++c) scenes += "\tINT", names += "\tc" + std::to_string(c);
        scenes += "\n" + names + "\n";
        for (const char* row : {"3\t青云镇\tmap3", "4\t\tmap4"}) {
            scenes += row;
            for (int c = 3; c < 26; ++c) scenes += "\t0";
            scenes += "\n";
        }
        Table(701, Gbk(scenes));
        boxes.clear();
    }
    const screen_test::Box* Last() { return boxes.empty() ? nullptr : &boxes.back(); }
};

TEST_F(NoticeActions, EachActionRaisesItsBoxWithItsValues) {
    const SParam ann(std::string("ann"));
    struct Case {
        const char* what;
        std::function<void()> run;
        int box;                       // 0: no box
        std::string text;              // the box text
        std::vector<SParam> values;    // the first box values
    } cases[] = {
        {"friend request", [&] { S::HandleAddRelationMsg(ann, SParam(42), SParam(1), SParam()); }, 20,
         "ann请求加你为好友", {SParam(1), SParam(42)}},
        {"master request", [&] { S::HandleAddRelationMsg(ann, SParam(42), SParam(5LL), SParam()); }, 21,
         "ann请求拜你为师", {SParam(5), SParam(42)}},
        {"relation kind 2", [&] { S::HandleAddRelationMsg(ann, SParam(42), SParam(2), SParam()); }, 0, "", {}},
        {"relation kind as text", [&] { S::HandleAddRelationMsg(ann, SParam(42), SParam(std::string("1")), SParam()); },
         0, "", {}},
        {"team application", [&] { S::HandleApplyJoinTeamMsg(ann, SParam(42), SParam(), SParam()); }, 26,
         "ann申请加入你的队伍", {SParam(42)}},
        {"team invitation", [&] { S::HandleInviteJoinTeamMsg(ann, SParam(), SParam(), SParam()); }, 25,
         "ann邀请你加入队伍", {ann}},
        {"trade request", [&] { S::HandleBusinessMsg(ann, SParam(9000000000LL), SParam(), SParam()); }, 32,
         "ann请求与你交易", {SParam(9000000000LL), ann}},
        {"guild invitation",
         [&] { S::HandleInviteJoinGuildMsg(SParam(std::string("bob")), SParam(std::string("Wolves")), SParam(7),
                                           SParam(123LL)); },
         19, "bob邀请你加入公会Wolves", {SParam(7), SParam(123LL)}},
        {"system message", [&] { S::HandleSystemMsg(SParam(std::string("hi")), SParam(), SParam(), SParam()); }, 78,
         "hi", {}},
        {"empty system message", [&] { S::HandleSystemMsg(SParam(std::string()), SParam(), SParam(), SParam()); }, 0,
         "", {}},
        {"fly-to offer",
         [&] { S::HandleMsgToMove(SParam(3), SParam(120 + 300 * 65536), SParam(std::string("town")),
                                  SParam(std::string("come"))); },
         90, "come", {SParam(3), SParam(120 + 300 * 65536), SParam(std::string("town"))}},
        {"reincarnation",
         [&] { S::HandleGoToReincarnation(SParam(3), SParam(10), SParam(20), SParam(std::string("go"))); }, 144,
         "是否前往青云镇？go（10，20）", {SParam(3), SParam(10), SParam(20), SParam(std::string("go"))}},
        {"reincarnation, nameless scene",
         [&] { S::HandleGoToReincarnation(SParam(4), SParam(10), SParam(20), SParam(std::string("go"))); }, 0, "", {}},
        {"auction start", [&] { S::HandleAuctionStart(SParam(501), SParam(), SParam(), SParam()); }, 145,
         "寒铁剑的拍卖已经开始，是否前往？", {}},
        {"auction over", [&] { S::HandleAuctionOver(SParam(501), SParam(), SParam(), SParam()); }, 146,
         "寒铁剑的拍卖已经结束，是否查看？", {}},
        {"auction of a nameless item", [&] { S::HandleAuctionStart(SParam(502), SParam(), SParam(), SParam()); }, 0,
         "", {}},
        {"combat power 0", [&] { S::HandleCombatPowerDecrease(SParam(0), SParam(), SParam(), SParam()); }, 147,
         "你的竞技排名已降至第0名，是否前往竞技场？", {}},
        {"combat power -1", [&] { S::HandleCombatPowerDecrease(SParam(-1), SParam(), SParam(), SParam()); }, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        c.run();
        if (c.box == 0) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].id, c.box);
        EXPECT_EQ(boxes[0].text, c.text);
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(boxes[0].values[i].GetType(), c.values[i].GetType()) << "value " << i + 1;
            EXPECT_TRUE(boxes[0].values[i].IsEqual(c.values[i])) << "value " << i + 1;
        }
    }
}

TEST_F(NoticeActions, NamesAndServerTextsCannotOpenMarkupInABox) {
    const SParam hostile(std::string("x{001red}<(n link)#7|3/M a:1:2>^&"));
    const std::function<void()> runs[] = {
        [&] { S::HandleAddRelationMsg(hostile, SParam(1), SParam(1), SParam()); },
        [&] { S::HandleApplyJoinTeamMsg(hostile, SParam(1), SParam(), SParam()); },
        [&] { S::HandleInviteJoinTeamMsg(hostile, SParam(), SParam(), SParam()); },
        [&] { S::HandleBusinessMsg(hostile, SParam(1LL), SParam(), SParam()); },
        [&] { S::HandleInviteJoinGuildMsg(hostile, hostile, SParam(1), SParam(1LL)); },
        [&] { S::HandleSystemMsg(hostile, SParam(), SParam(), SParam()); },
        [&] { S::HandleMsgToMove(SParam(3), SParam(1), SParam(), hostile); },
        [&] { S::HandleGoToReincarnation(SParam(3), SParam(1), SParam(1), hostile); },
    };
    for (const auto& run : runs) {
        boxes.clear();
        run();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_FALSE(HasMarkup(boxes[0].text)) << boxes[0].id << ": " << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("x"), std::string::npos);
    }
    // The names the answers send stay as they came.
    boxes.clear();
    S::HandleInviteJoinTeamMsg(hostile, SParam(), SParam(), SParam());
    EXPECT_EQ(boxes[0].values[0].stdString(), hostile.stdString());
}

TEST_F(NoticeActions, ActionsWithoutBoxesOpenTheirScreens) {
    S::HandleSingleChatMsg(SParam(std::string("ann")), SParam(3), SParam(), SParam());
    EXPECT_EQ(SingleChatState()->m_strCurrent, "ann");

    FactionChatState()->m_bOpen = false;
    S::HandleGuildChatMsg(SParam(), SParam(), SParam(), SParam());
    EXPECT_TRUE(FactionChatState()->m_bOpen);

    const int sells = RoleTargetState()->m_nKeySellClicks;
    S::HandleMsgBagFull(SParam(), SParam(), SParam(), SParam());
    EXPECT_EQ(RoleTargetState()->m_nKeySellClicks, sells + 1);

    // The repair prompt takes its pending notice away.
    std::vector<Row> rows = DefaultRows();
    rows.push_back({23, 1, 1, 1, 600, 0, 0, kPicSystem});
    Rows(rows);
    AddNotice(Make(23, &S::HandleMsgFix));
    AddNotice(Make(18));
    S::HandleMsgFix(SParam(), SParam(), SParam(), SParam());
    EXPECT_EQ(Types(List()->m_vecNotice), std::vector<int>{18});

    // A trade request's requester stays kept whatever the answer.
    S::HandleBusinessMsg(SParam(std::string("cy")), SParam(77LL), SParam(), SParam());
    EXPECT_EQ(BusinessState()->m_nRequesterID, 77);
    EXPECT_EQ(BusinessState()->m_strRequesterName, "cy");
}

TEST_F(NoticeActions, TwoTeamNoticesOfOneTypeRaiseTheirOwnBoxesWhenTapped) {
    AddNotice(Make(9, &S::HandleApplyJoinTeamMsg, SParam(std::string("ann")), SParam(42)));
    AddNotice(Make(9, &S::HandleInviteJoinTeamMsg, SParam(std::string("bob"))));
    Show(kList);
    for (const CNotice n : List()->m_vecNotice)
        Click(kList, {"Dialog_SystemNotice", "List_Notice", std::to_string(n.m_nID), "Pic_Notice"});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].id, 26);
    EXPECT_EQ(boxes[1].id, 25);
    EXPECT_TRUE(List()->m_vecNotice.empty());
}

class NoticeLoopback : public NoticeActions {
protected:
    void SetUp() override {
        NoticeActions::SetUp();
        ModPlayer()->Init();
        ConnectServer();
    }
    // Messages from the server reach the screens through the main loop's dispatch.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            BaseModuleMgr()->DispatchQueued();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(NoticeLoopback, ATipReachesTheMarqueeAndTheNoticeListWhoseTapShowsIt) {
    const std::string text = "Siege at {001dusk}";
    ASSERT_TRUE(standin::PushTip(*server, standin::TIP_MARQUEE | standin::TIP_NOTICE_LIST, text));
    ASSERT_TRUE(PumpUntil([&] { return Marquee() && Marquee()->m_nCurMsgID == 1; }));
    EXPECT_TRUE(Manager().IsFormShow(kMarquee));
    EXPECT_EQ(Attr(kMarquee, ATTRIB_PARAM_INT64, {"Dialog_ScrollNotice", "Scroll_Font", "1", "TXT_Message"}).GetInt64(),
              (long long)("{002" + text + "}").size());
    ASSERT_EQ(List()->m_vecNotice.size(), 1u);
    EXPECT_EQ(List()->m_vecNotice[0].m_nType, 18);
    EXPECT_TRUE(Visible(kButton, kIndicator));

    Click(kButton, kIndicator);
    Click(kList, {"Dialog_SystemNotice", "List_Notice", std::to_string(List()->m_vecNotice[0].m_nID), "Pic_Notice"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 78);
    EXPECT_FALSE(HasMarkup(boxes[0].text));
    EXPECT_EQ(boxes[0].text.substr(0, 9), "Siege at ");
}

TEST_F(NoticeLoopback, BroadcastsRouteByTheirBitsAndTwoMarqueeBitsRunTwice) {
    ASSERT_TRUE(standin::PushBroadcast(*server, 8 | 32, "Double"));
    ASSERT_TRUE(PumpUntil([&] { return Marquee() && Marquee()->m_NoticeQueue.size() == 1; }));
    EXPECT_EQ(Marquee()->m_nCurMsgID, 1);
    EXPECT_EQ(Marquee()->m_NoticeQueue[0].m_strMsg, "Double");
    EXPECT_EQ(Marquee()->m_NoticeQueue[0].m_nMsgID, 2);
    // Bit 10 is no destination; nothing more comes of it.
    ASSERT_TRUE(standin::PushBroadcast(*server, 1024, "Nowhere"));
    ASSERT_TRUE(standin::PushTip(*server, standin::TIP_NOTICE_LIST, "Last"));
    ASSERT_TRUE(PumpUntil([&] { return List() && List()->m_vecNotice.size() == 1; }));
    EXPECT_EQ(Marquee()->m_NoticeQueue.size(), 1u);
}

TEST_F(NoticeLoopback, AShortTipIsRefusedWithOneLine) {
    FLASH_MSG msg;
    ASSERT_EQ(msg.SetCMD(CModPlayer::CMD_SHOW_TIP_MSG, "%d", 8), 1);
    ASSERT_TRUE(server->Push(msg));
    ASSERT_TRUE(standin::PushTip(*server, standin::TIP_NOTICE_LIST, "after"));
    ASSERT_TRUE(PumpUntil([&] { return List() && List()->m_vecNotice.size() == 1; }));
    EXPECT_TRUE(!Marquee() || Marquee()->m_nCurMsgID == -1);
    int lines = 0;
    for (const std::string& line : logLines) lines += line.find("Handle_ShowTipMsg") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(NoticeLoopback, ATappedTradeRequestIsAnsweredForItsRequester) {
    ModItem()->Init();
    AddNotice(Make(3, &S::HandleBusinessMsg, SParam(std::string("ann")), SParam(9000000001LL)));
    for (int i = 0; i < 60 && Head()->m_nState != CHeadNoticeState::STATE_SHOWN; ++i) Step(16);
    Click(kHead, kHeadButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 32);
    const screen_test::Answer accept = AnswerBox(true);
    EXPECT_EQ(accept.name, "OnAcceptDeal");
    ASSERT_TRUE(accept.found);
    standin::Request req;
    ASSERT_TRUE(server->WaitRequest(CModItem::CMD_REPLY_DEAL, req, 2000));
    long long id = 0;
    int answer = -1;
    ASSERT_EQ(req.Decode(&id, &answer), 1);
    EXPECT_EQ(id, 9000000001LL);
    EXPECT_EQ(answer, 1);

    // The refusal answers the same requester.
    S::HandleBusinessMsg(SParam(std::string("bob")), SParam(5LL), SParam(), SParam());
    EXPECT_EQ(AnswerBox(false).name, "OnRefuseDeal");
    ASSERT_TRUE(server->WaitRequest(CModItem::CMD_REPLY_DEAL, req, 2000));
    ASSERT_EQ(req.Decode(&id, &answer), 1);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(answer, 0);
}

TEST_F(NoticeActions, LeavingTheWorldEmptiesTheNoticesAndTheMarquee) {
    AddNotice(Make(18));
    AddNotice(Make(3, nullptr, SParam(std::string("t")), SParam(1LL)));
    NoticeMsg line;
    line.m_strMsg = "one";
    Marquee()->AddNoticeMsg(line);
    Marquee()->AddNoticeMsg(line);
    SystemState()->ReleaseState(true);
    EXPECT_TRUE(List()->m_vecNotice.empty());
    EXPECT_TRUE(Head()->m_vecNotice.empty());
    EXPECT_TRUE(Marquee()->m_NoticeQueue.empty());
    EXPECT_EQ(Marquee()->m_nCurMsgID, -1);
    EXPECT_FALSE(Manager().IsFormShow(kMarquee));
}

TEST_F(NoticeLoopback, TheSampleWorldsTipsComeInTurnAndBadLinesAreSkipped) {
    test_tmp::TempDir root{"tips"};
    std::ofstream(root["tips.txt"]) << "# comment\n8\tfirst line\nnot a tip\n16\t\n0\tzero\n16\tsecond line\r\n";
    const std::vector<standin::Tip> tips = standin::LoadTips(root["tips.txt"]);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0].bits, 8);
    EXPECT_EQ(tips[0].text, "first line");
    EXPECT_EQ(tips[1].bits, 16);
    EXPECT_EQ(tips[1].text, "second line");
    EXPECT_TRUE(standin::LoadTips(root["missing.txt"]).empty());

    standin::TipRotation rotation(*server, tips, 20);
    ASSERT_TRUE(PumpUntil([&] { return Marquee() && Marquee()->m_nCurMsgID == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return List() && !List()->m_vecNotice.empty(); }));
    EXPECT_EQ(CallBackText(List()->m_vecNotice[0].m_Param1), "second line");
}

// What a player sees: the marquee band with its running line, the row of notice icons and the
// HUD indicator.
class NoticePicture : public NoticeHarness {
protected:
    cocos2d::CCPoint Centre(int state, const Path& path) {
        CUIObject* c = Control(state, path);
        if (!c) return cocos2d::CCPoint(-1, -1);
        return c->convertToWorldSpace(cocos2d::CCPoint(c->getContentSize().width / 2, c->getContentSize().height / 2));
    }
};

TEST_F(NoticePicture, TheMarqueeAndTheNoticeListShowWhatWaits) {
    NoticeMsg line;
    line.m_strMsg = "WWWWWWWWWWWWWWWWWWWW";
    Marquee()->AddNoticeMsg(line);
    AddNotice(Make(2, nullptr, SParam(std::string("ann")), SParam(1)));
    AddNotice(Make(18, nullptr, SParam(std::string("news"))));
    Show(kList);
    for (int i = 0; i < 30; ++i) Step(16);
    render();
    SaveShot("systemnotice_picture");

    // The band in its navy, with the line's light text running across it from the right.
    const cocos2d::CCPoint band = Centre(kMarquee, {"Dialog_ScrollNotice"});
    int text = 0, navy = 0, textLeft = 800;
    for (int x = 160; x < 640; ++x) {
        const engine_test::Pixel p = pixelAt((float)x, band.y);
        if (std::max(p.r, std::max(p.g, p.b)) > 140) {
            ++text;
            textLeft = std::min(textLeft, x);
        }
        if (engine_test::near(p, 0x14, 0x21, 0x3B, 12)) ++navy;
    }
    EXPECT_GT(text, 20) << "no text in the band";
    EXPECT_GT(navy, 200) << "no band";
    // The line entered 444 points in and has moved left since.
    EXPECT_GT(textLeft, 156 + 300);
    EXPECT_LT(textLeft, 156 + 444);

    // The two icons, by their fills: private chat (blue) and system (red).
    const cocos2d::CCPoint chat =
        Centre(kList, {"Dialog_SystemNotice", "List_Notice", std::to_string(List()->m_vecNotice[0].m_nID), "Pic_Notice"});
    const cocos2d::CCPoint system =
        Centre(kList, {"Dialog_SystemNotice", "List_Notice", std::to_string(List()->m_vecNotice[1].m_nID), "Pic_Notice"});
    EXPECT_TRUE(engine_test::near(pixelAt(chat.x - 18, chat.y - 18), 0x1E, 0x5A, 0x8C, 10)) << pixelAt(chat.x - 18, chat.y - 18);
    EXPECT_TRUE(engine_test::near(pixelAt(system.x - 18, system.y - 18), 0x8C, 0x1E, 0x1E, 10))
        << pixelAt(system.x - 18, system.y - 18);
    EXPECT_LT(chat.x, system.x);
    // Both inside the middle 480 rows of the 800 x 600 design.
    for (const cocos2d::CCPoint& p : {chat, system, band}) {
        EXPECT_GT(p.y, 60.0f);
        EXPECT_LT(p.y, 540.0f);
    }

    // The HUD indicator.
    const cocos2d::CCPoint indicator = Centre(kButton, kIndicator);
    EXPECT_TRUE(engine_test::near(pixelAt(indicator.x - 18, indicator.y - 18), 0xB4, 0x28, 0x28, 10))
        << pixelAt(indicator.x - 18, indicator.y - 18);
}

}  // namespace
