// The picture makers: files of their own and frames of folder atlases, the transparent picture
// for a frame the atlas lacks; and object ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "extensions/CCScale9Sprite.h"
#include "ui/Control.h"
#include "ui/UIObject.h"
#include "ui_fixture.h"

USING_NS_CC;

class PictureTest : public ui_test::UIFixture {};

TEST_F(PictureTest, FolderRuleDecidesBetweenFileAndAtlas) {
    struct Case {
        const char* path;
        bool atlas;
    };
    for (Case c : {Case{"ArtRes/UI/share/stencil.png", true}, Case{"ArtRes/uibulk/icon/sword.png", true},
                   Case{"ArtRes/uibulk/uitest/red.png", false}, Case{"ArtRes/tousle/alpha.png", false},
                   Case{"ArtRes/tousle/uibulk/icon/x.png", false}, Case{"plain.png", true}})
        EXPECT_EQ(c.atlas, CUIObject::IsWholdRes(c.path)) << c.path;
}

TEST_F(PictureTest, SpritesFramesAndNineSlices) {
    struct Case {
        const char* path;
        float w, h;  // size of the sprite made; 0 = none is made
    };
    std::vector<Case> cases = {
        {"ArtRes/uibulk/uitest/red.png", 60, 40},  // a file of its own
        {"ArtRes/UI/uitest/cyan.png", 30, 20},     // a frame of ArtRes/UI/uitest.plist
        {"ArtRes/UI/share/stencil.png", 64, 64},   // the toolkit's shared atlas
        {"ArtRes/UI/uitest/nosuch.png", 1, 1},     // not in its atlas: the transparent picture
        {"ArtRes/tousle/alpha.png", 4, 4},        {"nofolder.png", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ui_test::LogCapture log;
        CCSprite* s = CUIObject::CreateUIPicSprite(c.path);
        if (c.w == 0) {
            EXPECT_EQ(nullptr, s);
            EXPECT_TRUE(log.has("not find / = nofolder.png"));
            EXPECT_EQ(nullptr, CUIObject::CreateUIScale9Sprite(c.path, CCRectZero, CCRectZero));
            continue;
        }
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.w, s->getContentSize().width);
        EXPECT_EQ(c.h, s->getContentSize().height);
        extension::CCScale9Sprite* nine =
            CUIObject::CreateUIScale9Sprite(c.path, CCRect(0, 0, c.w, c.h), CCRect(1, 1, 0, 0));
        ASSERT_NE(nullptr, nine);
        EXPECT_EQ(c.w, nine->getOriginalSize().width);
    }
    // A frame of a file takes the rectangle asked for; an atlas frame is the atlas's own.
    CCSpriteFrame* part = CUIObject::CreateUISpriteFrame("ArtRes/uibulk/uitest/red.png", CCRect(0, 0, 10, 8));
    ASSERT_NE(nullptr, part);
    EXPECT_EQ(10, part->getRect().size.width);
    CCSpriteFrame* atlas = CUIObject::CreateUISpriteFrame("ArtRes/UI/uitest/cyan.png", CCRect(0, 0, 10, 8));
    ASSERT_NE(nullptr, atlas);
    EXPECT_EQ(30, atlas->getRect().size.width);
    EXPECT_EQ(nullptr, CUIObject::CreateUIPicSprite(nullptr));
    EXPECT_EQ(nullptr,
              CUIObject::CreateUISpriteFrame("ArtRes/uibulk/uitest/missing.png", CCRect(0, 0, 1, 1)));
}

TEST_F(PictureTest, IdsAreConsecutiveAndLeaveWithTheirObjects) {
    CControl* a = new CControl();
    CControl* b = new CControl();
    EXPECT_EQ(a->m_nCtrlID + 1, b->m_nCtrlID);
    EXPECT_EQ(a, CUIObject::m_AllCtrlMap[a->m_nCtrlID]);
    int gone = a->m_nCtrlID;
    a->release();
    EXPECT_EQ(0u, CUIObject::m_AllCtrlMap.count(gone));
    CControl* c = new CControl();
    EXPECT_EQ(b->m_nCtrlID + 1, c->m_nCtrlID) << "ids are never reused";
    b->release();
    c->release();
}
