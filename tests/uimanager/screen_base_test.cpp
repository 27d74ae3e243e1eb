// The screen base on a fixture form: which handler each UI event id reaches and what the routing
// answers, in and out of layout-edit mode; the back and menu keys before and after the hero
// exists; control errors; rebuilding a form; and the forms that load their pictures at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "object/Object_PlayerMySelf.h"
#include "res/MyTextureCache.h"
#include "screen_harness.h"
#include "ui/UIObject.h"

namespace {

const int kScreen = 7;     // a fixture screen outside the keep list
const int kExitBox = 156;  // the exit box the keys open in the game
const int kBagForm = 6;    // "UI/BagForm.xml" of the fixtures
const int kSmallForm = 7;  // "UI/SmallBagForm.xml" of the fixtures
const std::vector<std::string> kButton = {"Dialog_Main", "Button_Buy"};

// Keeps which base handler each event reached and what the routing answered.
class RecordingScreen : public CUIState {
public:
    explicit RecordingScreen(int formId) { SetForm(formId); }

    int ProcessEvent(UIEventEx* event) override {
        const int result = CUIState::ProcessEvent(event);
        results.push_back(result);
        return result;
    }
    void Release() override {
        calls.push_back("Release");
        CUIState::Release();
    }
    void OnShowEnd(UIEventEx* e) override {
        calls.push_back("ShowEnd");
        CUIState::OnShowEnd(e);
    }
    void OnHideEnd(UIEventEx* e) override {
        calls.push_back("HideEnd");
        CUIState::OnHideEnd(e);
    }
    void OnError(UIEventEx* e) override {
        calls.push_back("Error");
        CUIState::OnError(e);
    }
    void OnTouchUpNoCtrl(UIEventEx*) override { calls.push_back("TouchUpNoCtrl"); }
    void OnDialogPosChange(UIEventEx*) override { calls.push_back("DialogPosChange"); }
    void OnDialogClose(UIEventEx*) override { calls.push_back("DialogClose"); }

    std::vector<std::string> calls;
    std::vector<int> results;
};

class ScreenBase : public screen_test::FixtureFormHarness {
protected:
    void SetUp() override {
        FixtureFormHarness::SetUp();
        Screens({{kScreen, [] { return new RecordingScreen(kBagForm); }},
                 {kExitBox, [] { return new RecordingScreen(kSmallForm); }}});
        Table(5222,
              "INT\tSTRING\tINT\tINT\tINT\tINT\tSTRING\tINT\tINT\tSTRING\tSTRING\tINT\n"
              "id\ttitle\tkind\tc3\tc4\tc5\ttext\tc7\tc8\tconfirm\tcancel\tprice\n"
              "74\tQuit\t1\t0\t0\t0\tLeave the game?\t0\t0\tOnQuit\tNULL\t0\n");
    }
    void TearDown() override {
        Manager().m_bEdit = false;
        FixtureFormHarness::TearDown();
    }
    RecordingScreen* Screen() { return ScreenAs<RecordingScreen>(kScreen); }
    // A UI event raised on the button and carried up through its dialog to the screen.
    void Raise(int eventId) {
        UIEventParamPointer event(eventId, nullptr);
        if (CUIObject* button = Control(kScreen, kButton)) button->SetEvent(&event);
    }
    std::vector<int> BoxIds() {
        std::vector<int> ids;
        for (const screen_test::Box& b : boxes) ids.push_back(b.id);
        return ids;
    }
};

TEST_F(ScreenBase, EventIdsReachTheirHandlersAndAnswerByEditMode) {
    struct Case {
        int id;
        const char* handler;  // "" when no overridable handler runs
        int answer, answerInEdit;
        std::vector<int> boxes;  // boxes raised (keys before the hero exists)
    };
    const Case cases[] = {
        {UIEVT_DIALOG_SHOW_END, "ShowEnd", 1, 1, {}},
        {UIEVT_DIALOG_HIDE_END, "HideEnd", 1, 1, {}},
        {UIEVT_ERROR, "Error", 1, 1, {}},
        {UIEVT_TOUCH_UP_NO_CTRL, "TouchUpNoCtrl", 1, 1, {}},
        // Handled, then left to the layout edit: nothing outside edit mode.
        {UIEVT_DIALOG_MOVED, "DialogPosChange", 0, 1, {}},
        {UIEVT_DIALOG_HIDE, "DialogClose", 1, 1, {}},
        {268, "DialogClose", 1, 1, {}},
        {UIEVT_KEY_BACK, "", 1, 1, {74}},
        {UIEVT_KEY_MENU, "", 1, 1, {74}},
        {UIEVT_DOUBLE_CLICK, "", 0, 1, {}},
        {UIEVT_DOWNBOX_OPEN, "", 0, 1, {}},
    };
    Show(kScreen);
    ASSERT_NE(Screen(), nullptr);
    for (bool edit : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.id) + (edit ? " in edit mode" : ""));
            Manager().m_bEdit = edit;
            Screen()->calls.clear();
            Screen()->results.clear();
            boxes.clear();
            Manager().m_vecSelectedCtrl.clear();
            Raise(c.id);
            ASSERT_EQ(Screen()->results.size(), 1u);
            EXPECT_EQ(Screen()->results[0], edit ? c.answerInEdit : c.answer);
            EXPECT_EQ(Screen()->calls, *c.handler ? std::vector<std::string>{c.handler} : std::vector<std::string>{});
            EXPECT_EQ(BoxIds(), c.boxes);
            // Only a tap released inside a control picks one.
            EXPECT_TRUE(Manager().m_vecSelectedCtrl.empty());
        }
    }
}

TEST_F(ScreenBase, EditModePicksTheTappedControlOwnNameFirst) {
    Show(kScreen);
    Manager().m_nEditState = -1;
    Screen()->results.clear();
    Raise(UIEVT_TOUCH_UP_IN);
    EXPECT_EQ(Screen()->results, (std::vector<int>{0}));
    EXPECT_TRUE(Manager().m_vecSelectedCtrl.empty());

    Manager().m_bEdit = true;
    Raise(UIEVT_TOUCH_UP_IN);
    EXPECT_EQ(Screen()->results.back(), 1);
    EXPECT_EQ(Manager().m_nEditState, kScreen);
    EXPECT_EQ(Manager().m_vecSelectedCtrl, (std::vector<std::string>{"Button_Buy", "Dialog_Main"}));
}

TEST_F(ScreenBase, KeysInTheGameShowTheExitBoxInsteadOfAMessageBox) {
    ASSERT_NE(objects->AddObject(new CObject_PlayerMySelf(), 77), nullptr);
    ASSERT_NE(GetHero(), nullptr);
    Show(kScreen);
    for (int key : {UIEVT_KEY_BACK, UIEVT_KEY_MENU}) {
        SCOPED_TRACE(key);
        Hide(kExitBox);
        Raise(key);
        EXPECT_TRUE(Manager().IsFormShow(kExitBox));
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(ScreenBase, ErrorEventShowsTheInnermostTextAsNotice) {
    Show(kScreen);
    CUIObject* button = Control(kScreen, kButton);
    ASSERT_NE(button, nullptr);
    // The control's message is game text (GBK); the notice is UTF-8.
    button->SendUIError("\xd7\xd6\xb7\xfb\xb7\xc7\xb7\xa8");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "\xe5\xad\x97\xe7\xac\xa6\xe9\x9d\x9e\xe6\xb3\x95");

    // Without any nested record, or without an event, there is no text to show.
    UIEventParamString bare(UIEVT_ERROR, "not nested");
    Screen()->OnError(&bare);
    Screen()->OnError(nullptr);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ScreenBase, ReloadRebuildsFromTheFileAndKeepsVisibility) {
    const std::vector<std::string> caption = {"Dialog_Main", "Button_Name"};
    struct Case {
        const char* what;
        bool build, show;
    } cases[] = {{"shown", true, true}, {"hidden", true, false}, {"never built", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Manager().GetState(kScreen);
        RecordingScreen* screen = Screen();
        ASSERT_NE(screen, nullptr);
        screen->RemoveForm();
        if (c.build) {
            Show(kScreen);
            SetAttr(kScreen, ATTRIB_CAPTION, SParam(std::string("edited")), caption);
            if (!c.show) Hide(kScreen);
        }
        screen->calls.clear();
        screen->ReLoadForm();
        ASSERT_NE(screen->m_pForm, nullptr);
        EXPECT_EQ(screen->IsFormShow(), c.show);
        EXPECT_EQ(Attr(kScreen, ATTRIB_CAPTION, caption).stdString(), "bag");  // read from the file again
        // The screen's own clean-up runs once, before the old form goes (the new form's show
        // and position events follow it).
        ASSERT_FALSE(screen->calls.empty());
        EXPECT_EQ(screen->calls.front(), "Release");
        EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "Release"), 1);
    }
}

TEST_F(ScreenBase, BuildKeepsTheFormIdOnlyOnSuccessAndBuildsOnce) {
    Manager().GetState(kScreen);
    RecordingScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_pForm, nullptr);

    logLines.clear();
    screen->CreateForm(15);  // an id without a form file
    EXPECT_EQ(screen->m_pForm, nullptr);
    EXPECT_EQ(screen->GetFormID(), kBagForm);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Create form failed"), 1);

    screen->CreateForm(kSmallForm);
    ASSERT_NE(screen->m_pForm, nullptr);
    EXPECT_EQ(screen->GetFormID(), kSmallForm);
    IForm* built = screen->m_pForm;
    logLines.clear();
    screen->CreateForm(kBagForm);
    EXPECT_EQ(screen->m_pForm, built);
    EXPECT_EQ(screen->GetFormID(), kSmallForm);
    EXPECT_TRUE(logLines.empty());  // not even the build time
}

// Forms 1, 2, 3, 55 and 121 load their pictures while they are built, whatever the texture cache's
// asynchronous switch says, and leave the switch as they found it.
TEST_F(ScreenBase, SynchronousFormsLoadTheirPicturesAtOnce) {
    auto form = [](const std::string& pic) {
        const std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UI><Form><Attribute id=\"F\" touchenable=\"false\"/>"
            "<Dialog><Attribute id=\"Dialog_Main\" x=\"0\" y=\"0\" cx=\"100\" cy=\"100\" visible=\"true\"/>"
            "<Static><Attribute id=\"Static_Pic\" x=\"0\" y=\"0\" cx=\"20\" cy=\"20\" pic=\"" +
            pic + "\" visible=\"true\"/></Static></Dialog></Form></UI>\n";
        return std::vector<unsigned char>(xml.begin(), xml.end());
    };
    struct Case {
        int formId;
        const char* file;
        bool asyncOn;
        bool loadedAtOnce;
    } cases[] = {
        {3, "UI/CharSelForm.xml", true, true},
        {55, nullptr, true, true},
        {5, "UI/RoleForm.xml", true, false},
        {3, "UI/CharSelForm.xml", false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.formId) + (c.asyncOn ? " async on" : " async off"));
        const std::string pic = "ArtRes/uibulk/basetest/pic" + std::to_string(n++) + ".png";
        Put(pic, res_test::SolidPng(20, 20, {200, 0, 0, 255}));
        Index(pic, 20, 20);
        const char* path = c.file ? c.file : UIFormFactory()->GetXmlPath(c.formId);
        ASSERT_NE(path, nullptr);
        const std::string file = path;
        Put(file, form(pic));
        Manager().GetState(kScreen);
        RecordingScreen* screen = Screen();
        screen->RemoveForm();
        CMyTextureCache::m_isAsyncLoad = c.asyncOn;
        screen->CreateForm(c.formId);
        ASSERT_NE(screen->m_pForm, nullptr);
        EXPECT_EQ(CMyTextureCache::m_isAsyncLoad, c.asyncOn);
        cocos2d::CCTexture2D* texture = cache()->textureForKeyEx(pic.c_str());
        ASSERT_NE(texture, nullptr);
        CMyTexture2D* mine = dynamic_cast<CMyTexture2D*>(texture);
        EXPECT_EQ(!mine || mine->m_bLoaded, c.loadedAtOnce);
        screen->RemoveForm();
        CMyTextureCache::m_isAsyncLoad = false;
    }
}

}  // namespace
