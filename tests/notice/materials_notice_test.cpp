// The missing-materials notice on its real form: what it shows for each row, the refill of an
// open notice on a new raise, Fast Buy into the purchase box, and Fast Finish with and without
// its confirmation box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Common.h"
#include "modules/guild/ModFaction.h"
#include "modules/item/ModItem.h"
#include "modules/player/ModPlayer.h"
#include "screens/msgbox/MsgBoxState.h"
#include "screens/notice/MaterialsNotice.h"
#include "screens/shop/ECShopBox.h"
#include "uimanager/screen_harness.h"
#include "world/ModQuest.h"

namespace {

typedef std::vector<std::string> Path;

const int kNotice = CMaterialsNotice::kStateID;
const int kShopBox = CECShopBox::kStateID;

Path In(const std::string& control) { return {"Dialog_MaterialsNotice", "Static_BG", control}; }

class MaterialsNotice : public screen_test::ScreenHarness {
protected:
    MaterialsNotice() {
        designWidth = 800;
        designHeight = 600;
    }
    void SetUp() override {
        ScreenHarness::SetUp();
        Table(5166, "INT\tINT\tSTRING\tSTRING\tSTRING\tINT\n#id\tgoods\tname\tnote\thow\tfinish\n"
                    "618\t0\tcoins\tn\tfarm gold\t1\n315\t0\tfunds\tn\tdonate\t0\n"
                    "2001\t1\tStone\tn\tbuy {002stones}\t1\n2002\t2\tCharm\tn\tbuy charms\t2\n"
                    "2003\t7\tGone\tn\tno goods row\t1\n");
        Table(5019, "INT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\n#id\ta\tb\tc\td\te\tf\tg\tprice\n"
                    "1\t1\t2001\t1\t1\t20\t100\t1\t20\n2\t1\t2002\t1\t1\t50\t100\t2\t50\n");
        Table(5229, "INT\tSTRING\n#id\ttext\n92\tcannot be bought\n");
        Table(5222, "INT\tSTRING\tINT\tINT\tINT\tSTRING\tSTRING\tSTRING\tINT\tSTRING\tSTRING\tINT\tINT\tINT\tINT\t"
                    "INT\tINT\tINT\tINT\n#id\tnote\ttype\tlimit\tedit\ttitle\ttext\twarn\tcount\tok\tcancel\tprice\t"
                    "okpic\tcancelpic\tclose\tcheck\tonce\th\tv\n"
                    "135\tn\t5\t0\t0\tt\tpay ingots?\tNULL\t0\tOnEquipOpNotice\t\t0\t1\t2\t1\t0\t0\t1\t1\n");
    }

    CMaterialsNotice* Notice() { return MaterialsNoticeState(); }
    // A raise as the game's callers do it.
    void Raise(int item, int type = -1) {
        Notice()->SetItemID(item);
        if (type >= 0) Notice()->SetNoticeType(type);
        Manager().ShowState(kNotice);
    }
    bool Up() { return Manager().IsFormShow(kNotice); }
    std::string Title() { return Attr(kNotice, ATTRIB_CAPTION, In("Static_Read")).stdString(); }
    bool Visible(const std::string& control) { return Attr(kNotice, ATTRIB_VISIBLE, In(control)).GetBool(); }
};

TEST_F(MaterialsNotice, TheFormHasEveryControlTheScreenUses) {
    Show(kNotice);
    for (const char* c : {"Static_Read", "TXT_Type", "Button_FastBuy", "Button_FastFinish", "Button_Close",
                          "Button_Return"})
        EXPECT_TRUE(HasControl(kNotice, In(c))) << c;
}

TEST_F(MaterialsNotice, EachRowShowsItsTitleAndItsShortcuts) {
    const struct {
        int item;
        std::string title;
        bool buy, finish;
    } cases[] = {
        {618, GBKToUtf8("\xbd\xf0\xb1\xd2\xb2\xbb\xd7\xe3!"), false, true},
        {315, GBKToUtf8("\xd0\xd0\xbb\xe1\xd7\xca\xbd\xf0\xb2\xbb\xd7\xe3!"), false, false},
        {2001, GBKToUtf8("\xa1\xbe") + "Stone" + GBKToUtf8("\xa1\xbf\xb2\xbb\xd7\xe3!"), true, true},
        // Only a Fast Finish value of exactly 1 offers it.
        {2002, GBKToUtf8("\xa1\xbe") + "Charm" + GBKToUtf8("\xa1\xbf\xb2\xbb\xd7\xe3!"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Hide(kNotice);
        Raise(c.item);
        ASSERT_TRUE(Up());
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Visible("Button_FastBuy"), c.buy);
        EXPECT_EQ(Visible("Button_FastFinish"), c.finish);
    }
    // An item without a row leaves the notice as it was.
    Hide(kNotice);
    Raise(999);
    EXPECT_EQ(Title(), cases[3].title);
}

// A second raise while the notice is open shows the new item, and forgets the first operation.
TEST_F(MaterialsNotice, ARaiseWhileOpenRefillsAndForgetsTheEarlierOperation) {
    Raise(2001, 2);
    Notice()->SetParam(SParam(1), SParam(2), SParam(3), SParam(4));
    Raise(618);
    EXPECT_EQ(Title(), GBKToUtf8("\xbd\xf0\xb1\xd2\xb2\xbb\xd7\xe3!"));
    EXPECT_FALSE(Visible("Button_FastBuy"));
    EXPECT_EQ(Notice()->noticeType, 0);
    EXPECT_EQ(Notice()->params[0].GetInt(), 0);
    // Its Fast Finish repeats nothing: no question, and the notice stays.
    Click(kNotice, In("Button_FastFinish"));
    ASSERT_EQ(boxes.size(), 1u);
    AnswerBox(true);
    EXPECT_TRUE(Up());
}

TEST_F(MaterialsNotice, FastBuyOpensThePurchaseBoxOnTheRowsGoods) {
    Raise(2001);
    Click(kNotice, In("Button_FastBuy"));
    EXPECT_FALSE(Up());
    ASSERT_TRUE(Manager().IsFormShow(kShopBox));
    CECShopBox* box = ECShopBoxState();
    EXPECT_EQ(Attr(kShopBox, ATTRIB_CAPTION, {"Dialog_ECShop_Box", "ECShop_Box_Name"}).stdString(),
              GBKToUtf8("\xc4\xfa\xb9\xba\xc2\xf2\xb5\xc4\xce\xef\xc6\xb7\xa3\xba") + "Stone");
    EXPECT_EQ(Attr(kShopBox, ATTRIB_CAPTION, {"Dialog_ECShop_Box", "ECShop_Box_Price_Value"}).stdString(), "20");
    EXPECT_EQ(box->buyType, 2);
    EXPECT_EQ(box->unitPrice, 20);
    EXPECT_EQ(box->productId, 1);
    EXPECT_EQ(box->goodsId, 1);
}

TEST_F(MaterialsNotice, FastBuyWithoutGoodsClosesWithOrWithoutItsNotice) {
    const struct {
        const char* name;
        int item;
        bool tablesThere;
        int result;
        bool up;
        std::vector<std::string> notices;
    } cases[] = {
        {"no goods", 618, true, 1, false, {"cannot be bought"}},
        {"no goods row", 2003, true, 1, false, {}},
        {"no mall table", 2001, false, 0, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.tablesThere) Table(5019, "INT\tINT\n#id\tprice\n");  // too narrow to be read
        notices.clear();
        Hide(kNotice);
        Raise(c.item);
        EXPECT_EQ(Notice()->OnClickFastBuy(nullptr), c.result);
        EXPECT_EQ(Up(), c.up);
        std::vector<std::string> texts;
        for (const auto& n : notices) texts.push_back(n.text);
        EXPECT_EQ(texts, c.notices);
        EXPECT_FALSE(Manager().IsFormShow(kShopBox));
    }
}

TEST_F(MaterialsNotice, FastFinishAsksFirstThenReplaysOnConfirm) {
    Raise(2001, 2);
    Click(kNotice, In("Button_FastFinish"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 135);
    EXPECT_EQ(boxes[0].text, "pay ingots?");
    EXPECT_TRUE(Up()) << "the notice waits for the answer";
    const screen_test::Answer answer = AnswerBox(true);
    EXPECT_EQ(answer.name, "OnEquipOpNotice");
    EXPECT_TRUE(answer.found);
    EXPECT_FALSE(Up());

    // Once the player chose not to be asked again, it goes at once.
    MsgBoxState()->checkMap[135].id = 135;
    MsgBoxState()->checkMap[135].noShowAgain = true;
    Raise(2001, 4);
    Click(kNotice, In("Button_FastFinish"));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(Up());
}

// The two operations the notice replays itself go out at once with the values they stored.
TEST_F(MaterialsNotice, CardOperationsAreReplayedWithTheirValuesWithoutAsking) {
    ModQuest()->Init();
    ModPlayer()->Init();
    ConnectServer();

    Raise(5001, CMaterialsNotice::TYPE_ESCORT_WITH_CARD);
    Notice()->SetParam(SParam(0), SParam(145), SParam(4), SParam(5001));
    EXPECT_EQ(Notice()->OnClickFastFinishOp(nullptr), 1);
    standin::Request req;
    ASSERT_TRUE(NextPacket(CModQuest::CMD_START_ADV_DART, req));
    int a = -1, b = -1, c = -1, d = -1;
    ASSERT_EQ(req.Decode(&a, &b, &c, &d), 1);
    // The server takes them in the order b, c, a, d.
    EXPECT_EQ(std::vector<int>({a, b, c, d}), std::vector<int>({145, 4, 0, 5001}));
    EXPECT_FALSE(Up());

    Raise(5002, CMaterialsNotice::TYPE_NPC_TALK_WITH_CARD);
    Notice()->SetParam(SParam(2), SParam(9000000001LL), SParam(std::string("yes please")), SParam(5002));
    Click(kNotice, In("Button_FastFinish"));
    ASSERT_TRUE(NextPacket(ModPlayer()->CMD_NPC_TALK, req));
    int kind = -1, item = -1;
    long long npc = 0;
    std::string text;
    ASSERT_EQ(req.Decode(&kind, &npc, &text, &item), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(npc, 9000000001LL);
    EXPECT_EQ(text, "yes please");
    EXPECT_EQ(item, 5002);
    EXPECT_TRUE(boxes.empty()) << "neither asks first";
    EXPECT_FALSE(Up());
}

// The server's two messages that raise the notice.
TEST_F(MaterialsNotice, TheMaterialsMessageOpensTheNoticeOnItsItem) {
    ModItem()->Init();
    const struct {
        int item;
        int result;
        bool up;
    } cases[] = {{-1, -1, false}, {999, 1, false}, {2001, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Hide(kNotice);
        FLASH_MSG msg;
        ASSERT_EQ(msg.SetCMD(CModItem::CMD_MATERIALS_NOTICE, "%d", c.item), 1);
        EXPECT_EQ(ModItem()->Handle_GetMaterialsNotice(&msg, nullptr), c.result);
        EXPECT_EQ(Up(), c.up);
    }
    EXPECT_EQ(Title(), GBKToUtf8("\xa1\xbe") + "Stone" + GBKToUtf8("\xa1\xbf\xb2\xbb\xd7\xe3!"));
    // A message without its value is refused with one line.
    Hide(kNotice);
    FLASH_MSG empty;
    ASSERT_EQ(empty.SetCMD(CModItem::CMD_MATERIALS_NOTICE, ""), 1);
    EXPECT_EQ(ModItem()->Handle_GetMaterialsNotice(&empty, nullptr), -1);
    EXPECT_EQ(ModItem()->Handle_GetMaterialsNotice(nullptr, nullptr), -1);
    EXPECT_FALSE(Up());
}

TEST_F(MaterialsNotice, TheMoneyReplyNamesGoldOrGuildFundsAndDropsAnEarlierOperation) {
    ModFaction()->Init();
    const struct {
        int result;
        bool up;
        std::string title;
    } cases[] = {
        {1, true, GBKToUtf8("\xbd\xf0\xb1\xd2\xb2\xbb\xd7\xe3!")},
        {27, true, GBKToUtf8("\xd0\xd0\xbb\xe1\xd7\xca\xbd\xf0\xb2\xbb\xd7\xe3!")},
        {5, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        Hide(kNotice);
        // An earlier strengthening notice.
        Notice()->SetItemID(2001);
        Notice()->SetNoticeType(2);
        FLASH_MSG msg;
        ASSERT_EQ(msg.SetCMD(CModFaction::CMD_DEAL_MONEY_ENOUGH, "%d", c.result), 1);
        ModFaction()->Handle_DealMoneyEnough(&msg, nullptr);
        EXPECT_EQ(Up(), c.up);
        if (!c.up) continue;
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Notice()->noticeType, 0) << "its Fast Finish must not repeat the strengthening";
    }
}

// What the player sees: the shortcut buttons a row offers, and no Fast Buy where it offers none.
TEST_F(MaterialsNotice, TheShownNoticeDrawsTheShortcutsItsRowOffers) {
    const struct {
        int item;
        bool buy, finish;
    } cases[] = {{2001, true, true}, {618, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Hide(kNotice);
        Raise(c.item);
        Step(16);
        render();
        auto at = [&](const char* button) {
            const cocos2d::CCPoint p = Manager().GetDialog(kNotice)->convertToWorldSpace(
                cocos2d::CCPoint(10, 10), "Dialog_MaterialsNotice", "Static_BG", button);
            return pixelAt(p.x, p.y);
        };
        const engine_test::Pixel buy = at("Button_FastBuy"), finish = at("Button_FastFinish");
        // Fast Buy is green, Fast Finish orange; the panel behind them is neither.
        EXPECT_EQ(buy.g > buy.r + 40, c.buy) << buy;
        EXPECT_EQ(finish.r > finish.b + 60, c.finish) << finish;
    }
}

TEST_F(MaterialsNotice, CloseAndReturnHideTheNotice) {
    for (const char* button : {"Button_Close", "Button_Return"}) {
        SCOPED_TRACE(button);
        Raise(2001);
        ASSERT_TRUE(Up());
        Click(kNotice, In(button));
        EXPECT_FALSE(Up());
    }
}

}  // namespace
