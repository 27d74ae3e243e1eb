// Frame animations and the batch node control with the clock stepped by hand; the touch-area
// mask, the stencil and the clipper through touches and drawn pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "ui/Animate.h"
#include "ui/Form.h"
#include "ui/Masks.h"
#include "ui/UIEffectMgr.h"
#include "ui_fixture.h"

USING_NS_CC;

namespace {

CBNode Node(long long id, float x, float y, int color = 255255255, const char* name = "") {
    CBNode n;
    memset(&n, 0, sizeof n);
    n.m_lID = id;
    n.m_fX = x;
    n.m_fY = y;
    n.m_nColor = color;
    strncpy(n.m_szName, name, sizeof n.m_szName - 1);
    return n;
}

}  // namespace

class MasksTest : public ui_test::UIFixture {
protected:
    CForm* make(const std::string& body) {
        std::string xml = "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/>" + body + "</Form></UI>";
        CForm* form = formFromText(xml, &state);
        state.seen.clear();
        return form;
    }
    CAnimate* animate(const std::string& attrs) {
        CForm* form = make("<Animate><Attribute id=\"A\" x=\"100\" y=\"100\" cx=\"40\" cy=\"40\" aniid=\"1\" " + attrs +
                           "/></Animate>");
        return form ? dynamic_cast<CAnimate*>(form->GetChildByName("A")) : nullptr;
    }
    int count(int id) const {
        int n = 0;
        for (const ui_test::Seen& s : state.seen) n += s.id == id ? 1 : 0;
        return n;
    }
    static bool shows(CCSprite* sprite, const char* frameName) {
        CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
        return sprite && f && sprite->isFrameDisplayed(f);
    }
    ui_test::RecordingState state;
};

TEST_F(MasksTest, CountedPlayEndsOnItsStillFrameWithOneEvent) {
    // The effect has four frames of 100 ms: two passes take 0.8 s.
    struct Case {
        int staticFrame;
        const char* still;  // frame shown after the passes, or null for none
    } cases[] = {{2, "select_2.png"}, {-1, nullptr}, {4, nullptr}};
    for (const Case& c : cases) {
        state.seen.clear();
        CAnimate* a =
            animate("isaniplay=\"true\" aniplaytimes=\"2\" staticframe=\"" + std::to_string(c.staticFrame) + "\"");
        ASSERT_NE(a, nullptr);
        CCSprite* playing = a->m_pSprite;
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(playing->getPosition(), CCPoint(20, 20)) << "a playing sprite sits at the centre";
        step(25, 0.01f);
        EXPECT_TRUE(shows(a->m_pSprite, "select_2.png")) << "frame 2 at 0.25 s";
        step(50, 0.01f);
        EXPECT_EQ(count(UIEVT_ANI_END), 0) << c.staticFrame;
        step(20, 0.01f);
        EXPECT_EQ(count(UIEVT_ANI_END), 1) << c.staticFrame;
        if (c.still) {
            ASSERT_NE(a->m_pSprite, nullptr);
            EXPECT_TRUE(shows(a->m_pSprite, c.still));
            EXPECT_EQ(a->m_pSprite->numberOfRunningActions(), 0u);
            EXPECT_EQ(a->m_pSprite->getPosition(), CCPoint(0, 0)) << "a still sprite is not placed";
            EXPECT_TRUE(a->IsAniPlay()) << "a still frame counts as playing";
        } else {
            EXPECT_EQ(a->OnGetSprite(), nullptr);
            EXPECT_FALSE(a->IsAniPlay());
        }
        step(200, 0.01f);
        EXPECT_EQ(count(UIEVT_ANI_END), 1) << "raised once";
        scene()->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(MasksTest, LoopNeverEndsAndStoppingShowsTheStillFrameAtOnce) {
    for (const char* times : {"0", "-1"}) {
        state.seen.clear();
        CAnimate* a = animate(std::string("isaniplay=\"true\" staticframe=\"3\" aniplaytimes=\"") + times + "\"");
        ASSERT_NE(a, nullptr);
        step(300, 0.01f);
        EXPECT_EQ(count(UIEVT_ANI_END), 0) << times;
        ASSERT_NE(a->m_pSprite, nullptr);
        EXPECT_EQ(a->m_pSprite->numberOfRunningActions(), 1u);
        a->OnSetAniPlay(false);
        EXPECT_TRUE(shows(a->m_pSprite, "select_3.png"));
        EXPECT_EQ(a->m_pSprite->numberOfRunningActions(), 0u);
        step(100, 0.01f);
        EXPECT_EQ(count(UIEVT_ANI_END), 0) << times;
        scene()->removeAllChildrenWithCleanup(true);
    }
    // Not playing from the form: the still frame; the effect cannot be changed by attribute.
    CAnimate* still = animate("staticframe=\"1\"");
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(shows(still->m_pSprite, "select_1.png"));
    still->OnSetAniFrames(99);
    still->OnSetAniPlayTimes(5);
    EXPECT_EQ(still->m_nFrameCount, 4);
    EXPECT_EQ(still->m_nPlayTimes, 0);
    // An effect id without an entry leaves the control empty.
    CForm* form = make("<Animate><Attribute id=\"N\" aniid=\"777\" isaniplay=\"true\"/></Animate>");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetChildByName("N")->OnGetSprite(), nullptr);
}

TEST_F(MasksTest, MarkedChildrenFollowTheFrameOffset) {
    CForm* form = make(
        "<Animate><Attribute id=\"A\" cx=\"40\" cy=\"40\" aniid=\"1\"/>"
        "<Picture><Attribute id=\"Follow\" x=\"10\" y=\"10\" relationani=\"true\"/></Picture>"
        "<Picture><Attribute id=\"Stay\" x=\"10\" y=\"10\"/></Picture></Animate>");
    ASSERT_NE(form, nullptr);
    CAnimate* a = dynamic_cast<CAnimate*>(form->GetChildByName("A"));
    ASSERT_NE(a, nullptr);
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage("ArtRes/uibulk/uitest/red.png");
    ASSERT_NE(tex, nullptr);
    auto frame = [&](float ox, float oy) {
        return CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, 20, 20), false, CCPoint(ox, oy), CCSize(20, 20));
    };
    CMySprite* s = CMySprite::create();
    a->addChild(s);
    s->setDisplayFrame(frame(0, 0));  // from no offset: nothing moves
    s->setDisplayFrame(frame(3, -2));
    CUIObject* follow = a->GetChildByName("Follow");
    CUIObject* stay = a->GetChildByName("Stay");
    EXPECT_EQ(follow->getPosition(), CCPoint(10, 10));
    s->setDisplayFrame(frame(5, 1));
    EXPECT_EQ(follow->getPosition(), CCPoint(12, 13));
    EXPECT_EQ(stay->getPosition(), CCPoint(10, 10));
}

TEST_F(MasksTest, BatchMarkersByIdInEffectAndTextureMode) {
    CForm* form = make(
        "<BatchNode><Attribute id=\"E\" cx=\"200\" cy=\"100\" aniid=\"1\"/></BatchNode>"
        "<BatchNode><Attribute id=\"T\" cx=\"200\" cy=\"100\" pic=\"ArtRes/uibulk/uitest/red.png\"/></BatchNode>");
    ASSERT_NE(form, nullptr);
    CBatchNode* e = dynamic_cast<CBatchNode*>(form->GetChildByName("E"));
    CBatchNode* t = dynamic_cast<CBatchNode*>(form->GetChildByName("T"));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(e->m_pBatch, nullptr);
    ASSERT_NE(t->m_pBatch, nullptr);
    // The batch holds the texture of the effect's sheet.
    CCSpriteFrame* frame0 = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("select_0.png");
    ASSERT_NE(frame0, nullptr);
    EXPECT_EQ(e->m_pBatch->getTexture(), frame0->getTexture());
    EXPECT_FALSE(e->m_bTextureMode);
    EXPECT_TRUE(t->m_bTextureMode);

    e->OnAddBatchNode(Node(7, 10, 20, 255000000));
    e->OnAddBatchNode(Node(7, 50, 50));
    e->OnAddBatchNode(Node(8, 30, 30, 255255255, "select_1.png"));
    ASSERT_EQ(e->m_mapNode.size(), 2u);
    EXPECT_EQ(e->m_pBatch->getChildrenCount(), 2u) << "a repeated id adds nothing";
    CCSprite* seven = dynamic_cast<CCSprite*>(e->m_mapNode[7]);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->getPosition(), CCPoint(10, 20));
    EXPECT_EQ(seven->getColor().r, 255);
    EXPECT_EQ(seven->getColor().g, 0);
    EXPECT_EQ(seven->numberOfRunningActions(), 1u) << "a nameless marker loops the effect";
    EXPECT_TRUE(shows(dynamic_cast<CCSprite*>(e->m_mapNode[8]), "select_1.png"));

    e->OnChangeNodePos(Node(99, 1, 1));
    e->OnChangeNodePos(Node(7, 60, 70));
    EXPECT_EQ(seven->getPosition(), CCPoint(60, 70));
    e->OnRemoveBatchNode(Node(7, 0, 0));
    EXPECT_EQ(e->m_mapNode.count(7), 0u);
    EXPECT_EQ(e->m_pBatch->getChildrenCount(), 1u);

    // Labels join the control, not the batch; a repeated id shows a second, unaddressable label.
    unsigned before = e->getChildrenCount();
    e->OnAddBatchText(Node(9, 5, 5, 255255255, "Boss"));
    e->OnAddBatchText(Node(9, 6, 6, 255255255, "Boss"));
    EXPECT_EQ(e->getChildrenCount(), before + 2);
    CCNode* first = e->m_mapNode[9];
    e->OnChangeNodePos(Node(9, 40, 40));
    EXPECT_EQ(first->getPosition(), CCPoint(40, 40));
    e->OnRemoveAllBatchNode();
    EXPECT_TRUE(e->m_mapNode.empty());
    EXPECT_EQ(e->m_pBatch->getChildrenCount(), 0u);

    t->OnAddBatchNode(Node(1, 100, 50));
    ASSERT_EQ(t->m_mapNode.count(1), 1u);
    EXPECT_EQ(t->m_mapNode[1]->getContentSize(), CCSize(60, 40)) << "the batch's whole texture";
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(100, 50), 255, 0, 0)) << pixelAt(100, 50);
}

TEST_F(MasksTest, UnreadSheetNamesTheTextureByItsFileName) {
    // Sheets that cannot be read: the texture is the sheet's name with ".png" for its extension,
    // or the name as it is when it has no extension.
    CUIEffect* dotted = new CUIEffect();
    dotted->m_Plist = "ArtRes/uibulk/uitest/red.plist";
    dotted->m_FramePrefix = "red";
    CUIEffect* bare = new CUIEffect();
    bare->m_Plist = "ArtRes/uieffect/nodot";
    bare->m_FramePrefix = "nodot";
    sharedUIEffectMgr()->m_mapEffect[9001] = dotted;
    sharedUIEffectMgr()->m_mapEffect[9002] = bare;
    ui_test::LogCapture log;
    CForm* form = make("<BatchNode><Attribute id=\"D\" aniid=\"9001\"/></BatchNode>"
                       "<BatchNode><Attribute id=\"B\" aniid=\"9002\"/></BatchNode>");
    sharedUIEffectMgr()->m_mapEffect.erase(9001);
    sharedUIEffectMgr()->m_mapEffect.erase(9002);
    delete dotted;
    delete bare;
    ASSERT_NE(form, nullptr);
    CBatchNode* d = dynamic_cast<CBatchNode*>(form->GetChildByName("D"));
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->m_pBatch, nullptr);
    EXPECT_EQ(d->m_pBatch->getTexture(), CCTextureCache::sharedTextureCache()->addImage("ArtRes/uibulk/uitest/red.png"));
    EXPECT_TRUE(log.has("ArtRes/uieffect/nodot")) << log.all();
    EXPECT_FALSE(log.has("nodot.png")) << log.all();
}

namespace {

// A red button under a full-screen mask whose hole covers it.
const char* const kMaskForm =
    "<Button><Attribute id=\"B\" x=\"100\" y=\"100\" cx=\"60\" cy=\"40\" pic=\"ArtRes/uibulk/uitest/red.png\"/>"
    "</Button>"
    "<RectTouch><Attribute id=\"M\" cx=\"480\" cy=\"320\" pic=\"ArtRes/uibulk/uitest/back.png\" piccx=\"8\" "
    "piccy=\"8\" capleft=\"2\" capright=\"2\" capwidth=\"4\" caphight=\"4\" tx=\"90\" ty=\"90\" tw=\"80\" "
    "th=\"60\"/></RectTouch>";

}  // namespace

TEST_F(MasksTest, TouchInTheHoleGoesThroughAndOutsideIsSwallowed) {
    CForm* form = make(kMaskForm);
    ASSERT_NE(form, nullptr);
    CRectTouch* mask = dynamic_cast<CRectTouch*>(form->GetChildByName("M"));
    ASSERT_NE(mask, nullptr);
    step();
    struct Case {
        float x, y;
        bool hidden;
        std::vector<std::string> events;
    } cases[] = {
        {130, 120, false, {"295 M", "1 M", "32 M", "1 B", "32 B"}},
        {300, 250, false, {"296 M", "1 M", "32 M"}},
        // A hidden mask draws nothing but still stops touches outside its hole.
        {300, 250, true, {"296 M", "1 M", "32 M"}},
        {130, 120, true, {"295 M", "1 M", "32 M", "1 B", "32 B"}},
    };
    for (const Case& c : cases) {
        mask->OnSetVisibled(!c.hidden);
        state.seen.clear();
        tap(c.x, c.y);
        std::vector<std::string> got;
        for (const std::string& l : state.lines({33, 34, 35}))
            if (l.find(" M") != std::string::npos || l.find(" B") != std::string::npos) got.push_back(l);
        // The order of the mask's own events depends on nothing the case checks.
        std::sort(got.begin(), got.end());
        std::vector<std::string> want = c.events;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.x << "," << c.y << (c.hidden ? " hidden" : "");
    }
}

TEST_F(MasksTest, MaskDrawsAroundItsHoleAndTheHoleCanChange) {
    CForm* form = make(kMaskForm);
    ASSERT_NE(form, nullptr);
    CRectTouch* mask = dynamic_cast<CRectTouch*>(form->GetChildByName("M"));
    ASSERT_NE(mask, nullptr);
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(30, 30), 0x10, 0x20, 0x30)) << pixelAt(30, 30);
    EXPECT_TRUE(engine_test::near(pixelAt(130, 120), 255, 0, 0)) << "the button shows through the hole";
    EXPECT_TRUE(engine_test::near(pixelAt(175, 120), 0x10, 0x20, 0x30)) << "right of the hole";

    mask->OnSetTouchArea(CRect(300, 200, 10, 10));
    CRect area = mask->OnGetTouchArea();
    EXPECT_EQ(area.size, CCSize(48, 49));
    EXPECT_EQ(area.origin, CCPoint(300, 200));
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(130, 120), 0x10, 0x20, 0x30)) << "the button is masked now";
    EXPECT_TRUE(engine_test::near(pixelAt(320, 220), 0, 0, 0)) << "the new hole is clear";

    ui_test::LogCapture log;
    mask->OnSetStencil("ArtRes/uibulk/uitest/green.png");
    EXPECT_FALSE(log.has("Change RectTouch Stencil fail")) << log.all();
    EXPECT_EQ(mask->m_rcStencilSource.size, CCSize(60, 40));
    mask->OnSetStencil("ArtRes/uibulk/uitest/green.png");
    EXPECT_TRUE(log.has("Change RectTouch Stencil fail"));
    EXPECT_NE(mask->m_pHole, nullptr) << "the hole stays";
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(320, 220), 0, 0, 0));
}

TEST_F(MasksTest, StencilLiftsControlsAboveItsMaskInDrawOrder) {
    CForm* form = make(
        "<Picture><Attribute id=\"G\" x=\"200\" y=\"200\" pic=\"ArtRes/uibulk/uitest/green.png\"/></Picture>"
        "<Picture><Attribute id=\"R\" x=\"20\" y=\"20\" pic=\"ArtRes/uibulk/uitest/red.png\"/></Picture>"
        "<Stencil><Attribute id=\"S\" cx=\"480\" cy=\"320\"/>"
        "<Picture><Attribute id=\"Mask\" cx=\"480\" cy=\"320\" pic=\"ArtRes/uibulk/uitest/back.png\" piccx=\"8\" "
        "piccy=\"8\" capleft=\"2\" capright=\"2\" capwidth=\"4\" caphight=\"4\"/></Picture></Stencil>");
    ASSERT_NE(form, nullptr);
    CStencil* s = dynamic_cast<CStencil*>(form->GetChildByName("S"));
    ASSERT_NE(s, nullptr);
    int g = form->GetChildByName("G")->GetCtrlID();
    int r = form->GetChildByName("R")->GetCtrlID();
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(230, 220), 0x10, 0x20, 0x30)) << "under the mask";
    // Drawn earlier sorts first; missing ids sort last.
    EXPECT_TRUE(compare(g, r));
    EXPECT_FALSE(compare(r, g));
    EXPECT_TRUE(compare(r, -5));
    EXPECT_FALSE(compare(-5, g));

    s->OnAddStencil(g);
    s->OnAddStencil(g);
    s->OnAddStencil(-5);  // no such control: skipped
    s->OnRemoveStencil(g);
    EXPECT_EQ(s->m_vecStencil, (std::vector<int>{g, -5}));
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(230, 220), 0, 255, 0)) << pixelAt(230, 220);
    EXPECT_TRUE(engine_test::near(pixelAt(50, 40), 0x10, 0x20, 0x30)) << "not lifted";

    // A lifted control is drawn again, and so stamped again, after the others.
    EXPECT_TRUE(compare(r, g));
    EXPECT_FALSE(compare(g, r));
    s->OnRemoveAllStencil();
    EXPECT_TRUE(s->m_vecStencil.empty());
}

TEST_F(MasksTest, ClipperShowsItsChildrenOutsideItsStencils) {
    CForm* form = make(
        "<Clipper><Attribute id=\"C\" cx=\"480\" cy=\"320\"/>"
        "<Picture><Attribute id=\"Img\" cx=\"200\" cy=\"200\" pic=\"ArtRes/uibulk/uitest/red.png\" piccx=\"60\" "
        "piccy=\"40\" capleft=\"2\" capright=\"2\" capwidth=\"4\" caphight=\"4\"/></Picture>"
        "<Stencil><Attribute id=\"Hole\" x=\"50\" y=\"60\" cx=\"40\" cy=\"30\"/></Stencil></Clipper>");
    ASSERT_NE(form, nullptr);
    CClipper* c = dynamic_cast<CClipper*>(form->GetChildByName("C"));
    ASSERT_NE(c, nullptr);
    CUIObject* img = c->GetChildByName("Img");
    CUIObject* hole = c->GetChildByName("Hole");
    ASSERT_NE(img, nullptr);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(img->getParent(), (CCNode*)c->m_pClip);
    EXPECT_EQ(hole->getParent(), (CCNode*)c->m_pStencil);
    EXPECT_EQ(hole->GetParentCtrl(), c) << "the UI tree is kept";
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(20, 20), 255, 0, 0)) << pixelAt(20, 20);
    EXPECT_TRUE(engine_test::near(pixelAt(70, 75), 0, 0, 0)) << pixelAt(70, 75);
    EXPECT_TRUE(engine_test::near(pixelAt(150, 75), 255, 0, 0)) << pixelAt(150, 75);
}
