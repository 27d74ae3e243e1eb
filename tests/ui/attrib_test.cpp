// Attributes: the number-to-handler dispatch with its value rules, the base object's answers,
// and the addressing of controls by text path and by name list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui_fixture.h"

USING_NS_CC;

namespace {

const char* const kForm =
    "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/>"
    "<Dialog><Attribute id=\"Dialog_FactionCard\" x=\"10\" y=\"20\" cx=\"200\" cy=\"100\" funcdesc=\"guild "
    "card\"/>"
    "<Button><Attribute id=\"Button_ApplyJoin\" x=\"5\" y=\"6\" cx=\"50\" cy=\"30\" "
    "pic=\"ArtRes/uibulk/uitest/red.png\"/></Button></Dialog>"
    "<Button><Attribute id=\"Button_ApplyJoin\" x=\"300\" cx=\"50\" cy=\"30\" "
    "pic=\"ArtRes/uibulk/uitest/blue.png\"/>"
    "</Button></Form></UI>";

}  // namespace

class AttribTest : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        form = formFromText(kForm, &state);
        ASSERT_NE(nullptr, form);
        dialog = form->GetChildByName("Dialog_FactionCard");
        ASSERT_NE(nullptr, dialog);
        inner = dialog->GetChildByName("Button_ApplyJoin");
        outer = form->GetChildByName("Button_ApplyJoin");
        ASSERT_NE(nullptr, inner);
        ASSERT_NE(nullptr, outer);
        ASSERT_NE(inner, outer);
    }
    ui_test::RecordingState state;
    CForm* form = nullptr;
    CUIObject* dialog = nullptr;
    CUIObject* inner = nullptr;
    CUIObject* outer = nullptr;
};

TEST_F(AttribTest, ValuesOfTheWrongTagArriveAsTheTypesZero) {
    struct Case {
        const char* what;
        CTRL_ATTRIB attrib;
        SParam value;
        float x, y;
    };
    std::vector<Case> cases = {
        {"float x", ATTRIB_X, SParam(7.5f), 7.5f, 20},
        {"int x moves to 0", ATTRIB_X, SParam(5), 0, 20},
        {"string x moves to 0", ATTRIB_X, SParam("5"), 0, 20},
        {"float y", ATTRIB_Y, SParam(3.0f), 10, 3},
        {"point position", ATTRIB_POS, SParam(CCPoint(11, 12)), 11, 12},
        {"size as a point", ATTRIB_POS, SParam(MakeCSize(13, 14)), 13, 14},
        {"int position goes to 0, 0", ATTRIB_POS, SParam(4), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog->setPosition(CCPoint(10, 20));
        form->SetCtrlAttribute("Dialog_FactionCard&", c.attrib, c.value);
        EXPECT_EQ(c.x, dialog->getPositionX());
        EXPECT_EQ(c.y, dialog->getPositionY());
    }
}

TEST_F(AttribTest, BaseObjectAnswers) {
    // Z order from a 64-bit value.
    dialog->OnSet(ATTRIB_ZORDER, SParam(3LL));
    EXPECT_EQ(3, dialog->getZOrder());
    // Text is write-only: reading it gives the integer 0.
    SParam text = dialog->OnGet(ATTRIB_TEXT);
    EXPECT_EQ(SPARAM_INT, text.m_nType);
    EXPECT_EQ(0, text.GetInt());
    EXPECT_EQ(SPARAM_INT, dialog->OnGet((CTRL_ATTRIB)84).m_nType);
    EXPECT_EQ(SPARAM_INT, dialog->OnGet((CTRL_ATTRIB)-1).m_nType);
    // The control itself, its id, its free values, its description.
    EXPECT_EQ((void*)dialog, dialog->OnGet(ATTRIB_CONTROL).GetPointer());
    EXPECT_EQ(dialog->m_nCtrlID, dialog->OnGet(ATTRIB_CONTROL_ID).GetInt());
    SParam free64 = dialog->OnGet(ATTRIB_PARAM_INT64);
    EXPECT_EQ(SPARAM_INT64, free64.m_nType);
    EXPECT_EQ(-1, free64.GetInt64());
    dialog->OnSet(ATTRIB_PARAM_INT64, SParam(-2));
    EXPECT_EQ(-2, dialog->OnGet(ATTRIB_PARAM_INT64).GetInt64());
    dialog->OnSet(ATTRIB_PARAM_STRING, SParam("kept"));
    EXPECT_EQ("kept", dialog->OnGet(ATTRIB_PARAM_STRING).stdString());
    EXPECT_EQ("guild card", dialog->OnGet(ATTRIB_FUNC_DESC).stdString());
    EXPECT_EQ(16, dialog->OnGet(ATTRIB_TEXT_LIMIT).GetInt());
    EXPECT_TRUE(dialog->OnGet(ATTRIB_ANI_PLAY).GetBool());
    EXPECT_EQ(nullptr, dialog->OnGet(ATTRIB_SPRITE).GetPointer());
    // Rectangles: local, and world through the engine parent.
    EXPECT_TRUE(CRect(10, 20, 200, 100).equals(dialog->OnGet(ATTRIB_LOCAL_RECT).ccRect()));
    EXPECT_TRUE(CRect(15, 26, 50, 30).equals(inner->OnGet(ATTRIB_WORLD_RECT).ccRect()));
    // Anchor parts keep the other part.
    dialog->OnSet(ATTRIB_AX, SParam(0.5f));
    dialog->OnSet(ATTRIB_AY, SParam(1.0f));
    EXPECT_EQ(0.5f, dialog->OnGetAX());
    EXPECT_EQ(1.0f, dialog->OnGetAY());
    // Content size comes back through the getters; a dialog takes a new width and keeps its
    // height, while the base ignores setting it.
    dialog->OnSet(ATTRIB_CX, SParam(999.0f));
    EXPECT_EQ(999.0f, dialog->OnGet(ATTRIB_CX).GetFloat());
    EXPECT_EQ(100.0f, dialog->OnGet(ATTRIB_CY).GetFloat());
    CControl* plain = new CControl();
    plain->setContentSize(CCSize(30, 40));
    plain->OnSet(ATTRIB_CX, SParam(999.0f));
    plain->OnSet(ATTRIB_CY, SParam(999.0f));
    EXPECT_EQ(30.0f, plain->OnGet(ATTRIB_CX).GetFloat());
    EXPECT_EQ(40.0f, plain->OnGet(ATTRIB_CY).GetFloat());
    plain->release();
}

TEST_F(AttribTest, VisibilityAndEnablingReachTheSubtree) {
    EXPECT_TRUE(inner->OnGet(ATTRIB_VISIBLE).GetBool());
    form->SetCtrlAttribute("Dialog_FactionCard&", ATTRIB_VISIBLE, SParam(false));
    EXPECT_FALSE(inner->OnGet(ATTRIB_VISIBLE).GetBool()) << "an ancestor hides it";
    // A dialog hands its visibility to its children; the form's own button is not touched.
    EXPECT_FALSE(inner->CCNode::isVisible());
    EXPECT_TRUE(outer->OnGet(ATTRIB_VISIBLE).GetBool());
    form->SetCtrlAttribute("Dialog_FactionCard&", ATTRIB_VISIBLE, SParam(true));
    EXPECT_TRUE(inner->OnGet(ATTRIB_VISIBLE).GetBool()) << "showing the dialog shows it again";

    // Under a plain container only the container's own flag changes, and that hides the child.
    CControl* box = new CControl();
    CControl* leaf = new CControl();
    CCtrlDef boxDef(10), leafDef(10);
    boxDef.m_Attr.id = "Box";
    leafDef.m_Attr.id = "Leaf";
    box->Create(nullptr, boxDef, true);
    leaf->Create(box, leafDef, true);
    box->AddChild(leaf);
    leaf->release();
    box->OnSetVisibled(false);
    EXPECT_FALSE(leaf->OnGetVisibled()) << "an ancestor hides it";
    EXPECT_TRUE(leaf->CCNode::isVisible());
    box->OnSetVisibled(true);
    EXPECT_TRUE(leaf->OnGetVisibled());
    box->release();

    form->SetCtrlAttribute("Dialog_FactionCard&", ATTRIB_ENABLED, SParam(false));
    EXPECT_FALSE(inner->m_bEnabled);
    EXPECT_FALSE(form->GetCtrlAttribute("Dialog_FactionCard&Button_ApplyJoin&", ATTRIB_ENABLED).GetBool());
    EXPECT_TRUE(outer->m_bEnabled);
}

TEST_F(AttribTest, TextPathsNeedTheirAmpersands) {
    form->SetCtrlAttribute("Button_ApplyJoin", ATTRIB_X, SParam(1.0f));
    EXPECT_EQ(300.0f, outer->getPositionX()) << "a bare name looks for a grandchild of that name";
    form->SetCtrlAttribute("Button_ApplyJoin&", ATTRIB_X, SParam(2.0f));
    EXPECT_EQ(2.0f, outer->getPositionX());
    form->SetCtrlAttribute("Dialog_FactionCard&Button_ApplyJoin&", ATTRIB_X, SParam(3.0f));
    EXPECT_EQ(3.0f, inner->getPositionX());
    form->SetCtrlAttribute("", ATTRIB_PARAM_STRING, SParam("form"));
    EXPECT_EQ("form", form->m_strParam);
    EXPECT_EQ(3.0f, form->GetCtrlAttribute("Dialog_FactionCard&Button_ApplyJoin&", ATTRIB_X).GetFloat());

    ui_test::LogCapture log;
    SParam missing = form->GetCtrlAttribute("Dialog_FactionCard&Nothing&", ATTRIB_X);
    EXPECT_EQ(SPARAM_INT, missing.m_nType);
    EXPECT_TRUE(log.has("no ctrl Nothing"));
}

TEST_F(AttribTest, NameListsRunFromTheControlOutwards) {
    std::vector<std::string> path = {"Button_ApplyJoin", "Dialog_FactionCard"};
    form->SetCtrlAttributeEX(path, ATTRIB_X, SParam(4.0f));
    EXPECT_EQ(4.0f, inner->getPositionX());
    EXPECT_TRUE(path.empty()) << "the list is consumed";

    std::vector<std::string> reversed = {"Dialog_FactionCard", "Button_ApplyJoin"};
    form->SetCtrlAttributeEX(reversed, ATTRIB_X, SParam(5.0f));
    EXPECT_EQ(4.0f, inner->getPositionX());
    EXPECT_EQ(300.0f, outer->getPositionX()) << "the form's own Button_ApplyJoin has no such child";

    std::vector<std::string> read = {"Button_ApplyJoin", "Dialog_FactionCard"};
    EXPECT_EQ(4.0f, form->GetCtrlAttributeEX(read, ATTRIB_X).GetFloat());
    std::vector<std::string> none = {"Nope"};
    EXPECT_EQ(SPARAM_INT, form->GetCtrlAttributeEX(none, ATTRIB_X).m_nType);
    std::vector<std::string> self = {""};
    form->SetCtrlAttributeEX(self, ATTRIB_PARAM_STRING, SParam("me"));
    EXPECT_EQ("me", form->m_strParam);
}

TEST_F(AttribTest, PointConversionsFollowThePaths) {
    CCPoint origin(0, 0);
    CCPoint w = form->convertToWorldSpace("Dialog_FactionCard&Button_ApplyJoin&", origin);
    EXPECT_EQ(15.0f, w.x);
    EXPECT_EQ(26.0f, w.y);
    CCPoint p(115, 126);
    std::vector<std::string> path = {"Button_ApplyJoin", "Dialog_FactionCard"};
    CCPoint n = form->convertToNodeSpaceEX(path, p);
    EXPECT_EQ(100.0f, n.x);
    EXPECT_EQ(100.0f, n.y);
    std::vector<std::string> missing = {"Nope"};
    EXPECT_TRUE(form->convertToWorldSpaceEX(missing, p).equals(CCPoint(0, 0)));
    ui_test::LogCapture log;
    EXPECT_TRUE(form->convertToNodeSpace("Nope&", p).equals(CCPoint(0, 0)));
    EXPECT_TRUE(log.has("no ctrl Nope"));
    CCPoint d = form->convertDialogSpaceToWorldSpace(CCPoint(1, 1));
    EXPECT_EQ(11.0f, d.x);
    EXPECT_EQ(21.0f, d.y);
    CCPoint real = inner->GetRealParentPoint();
    EXPECT_EQ(15.0f, real.x);
    EXPECT_EQ(26.0f, real.y);
}

TEST_F(AttribTest, FormWithoutChildrenHasNoDialogSpace) {
    ui_test::RecordingState other;
    CForm* empty = formFromText("<UI><Form><Attribute id=\"E\"/></Form></UI>", &other);
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->convertDialogSpaceToWorldSpace(CCPoint(5, 5)).equals(CCPoint(0, 0)));
    EXPECT_FALSE(empty->Visible());
}
