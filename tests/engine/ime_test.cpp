#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CCIMEDispatcher.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

// A text field as the client's edit box uses the IME: it takes the keyboard when asked, cuts at a
// line break and lets go, and deletes whole UTF-8 characters.
class Field : public CCIMEDelegate {
public:
    explicit Field(const char* n) : name(n) {}
    bool canAttachWithIME() override {
        log.push_back(name + ":canAttach");
        return allowAttach;
    }
    bool canDetachWithIME() override {
        log.push_back(name + ":canDetach");
        return allowDetach;
    }
    void didAttachWithIME() override { log.push_back(name + ":didAttach"); }
    void didDetachWithIME() override { log.push_back(name + ":didDetach"); }
    void insertText(const char* t, int len) override {
        std::string s(t, len);
        size_t nl = s.find('\n');
        text += s.substr(0, nl);
        if (nl != std::string::npos) detachWithIME();
    }
    void deleteBackward() override {
        if (text.empty()) return;
        size_t i = text.size() - 1;
        while (i > 0 && ((unsigned char)text[i] & 0xC0) == 0x80) --i;
        text.erase(i);
    }
    const char* getContentText() override { return text.c_str(); }
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override { note("willShow", info); }
    void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) override { note("didShow", info); }
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override { note("willHide", info); }
    void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) override { note("didHide", info); }
    void note(const char* what, CCIMEKeyboardNotificationInfo& info) {
        log.push_back(name + ":" + what);
        lastInfo = info;
        if (onNotify) onNotify();
    }

    static std::vector<std::string> log;
    std::string name;
    std::string text;
    bool allowAttach = true;
    bool allowDetach = true;
    CCIMEKeyboardNotificationInfo lastInfo;
    std::function<void()> onNotify;
};
std::vector<std::string> Field::log;

CCIMEDispatcher* ime() {
    return CCIMEDispatcher::sharedDispatcher();
}

SDL_Event textEvent(const char* utf8) {
    SDL_Event e;
    memset(&e, 0, sizeof(e));
    e.type = SDL_TEXTINPUT;
    strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event keyEvent(SDL_Keycode key) {
    SDL_Event e;
    memset(&e, 0, sizeof(e));
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

class ImeTest : public ::testing::Test {
protected:
    void SetUp() override { Field::log.clear(); }
    void TearDown() override { ime()->setKeyboardOpen(false, CCSize(800, 480)); }
};

TEST_F(ImeTest, InsertAndDeleteReachOnlyTheAttachedField) {
    Field a("a"), b("b");
    ime()->dispatchInsertText("x", 1);  // nobody attached: dropped
    ASSERT_TRUE(a.attachWithIME());
    ime()->dispatchInsertText("你好", (int)strlen("你好"));
    ime()->dispatchInsertText("ab", 2);
    EXPECT_STREQ(ime()->getContentText(), "你好ab");
    ime()->dispatchDeleteBackward();
    ime()->dispatchDeleteBackward();
    ime()->dispatchDeleteBackward();  // a whole three-byte character
    EXPECT_EQ(a.text, "你");
    EXPECT_EQ(b.text, "");
    // Only len bytes count.
    ime()->dispatchInsertText("xyz", 1);
    EXPECT_EQ(a.text, "你x");
}

TEST_F(ImeTest, AttachAsksTheCurrentFieldToLetGoAndTheNewOneToTakeOver) {
    Field a("a"), b("b");
    ASSERT_TRUE(a.attachWithIME());
    EXPECT_TRUE(a.attachWithIME());  // already attached: nobody is asked again
    Field::log.clear();

    a.allowDetach = false;
    EXPECT_FALSE(b.attachWithIME());
    EXPECT_EQ(ime()->getAttachedDelegate(), &a);

    a.allowDetach = true;
    b.allowAttach = false;
    EXPECT_FALSE(b.attachWithIME());
    EXPECT_EQ(ime()->getAttachedDelegate(), &a);

    b.allowAttach = true;
    Field::log.clear();
    EXPECT_TRUE(b.attachWithIME());
    std::vector<std::string> want = {"a:canDetach", "b:canAttach", "a:didDetach", "b:didAttach"};
    EXPECT_EQ(Field::log, want);
    EXPECT_EQ(ime()->getAttachedDelegate(), &b);

    EXPECT_FALSE(a.detachWithIME());  // not attached
    EXPECT_TRUE(b.detachWithIME());
    EXPECT_EQ(ime()->getAttachedDelegate(), nullptr);
    EXPECT_STREQ(ime()->getContentText(), "");
}

TEST_F(ImeTest, ADestroyedFieldIsForgotten) {
    {
        Field gone("gone");
        ASSERT_TRUE(gone.attachWithIME());
    }
    EXPECT_EQ(ime()->getAttachedDelegate(), nullptr);
    ime()->dispatchInsertText("still safe", 10);
    ime()->dispatchDeleteBackward();
    CCIMEKeyboardNotificationInfo info;
    ime()->dispatchKeyboardDidShow(info);
}

TEST_F(ImeTest, SdlTextEventsBecomeInsertDeleteAndLineBreak) {
    Field f("f");
    SDL_Event typed = textEvent("é");
    EXPECT_FALSE(ime()->handleSDLEvent(typed));  // not attached: left to others
    ASSERT_TRUE(f.attachWithIME());
    EXPECT_TRUE(ime()->handleSDLEvent(textEvent("héllo")));
    EXPECT_TRUE(ime()->handleSDLEvent(keyEvent(SDLK_BACKSPACE)));
    SDL_Event editing;
    memset(&editing, 0, sizeof(editing));
    editing.type = SDL_TEXTEDITING;
    strcpy(editing.edit.text, "ni");
    EXPECT_FALSE(ime()->handleSDLEvent(editing));  // composition is the input method's
    EXPECT_FALSE(ime()->handleSDLEvent(keyEvent(SDLK_a)));
    EXPECT_EQ(f.text, "héll");
    // Return arrives as "\n": the field ends its input and lets go.
    EXPECT_TRUE(ime()->handleSDLEvent(keyEvent(SDLK_RETURN)));
    EXPECT_EQ(ime()->getAttachedDelegate(), nullptr);
    EXPECT_FALSE(ime()->handleSDLEvent(keyEvent(SDLK_BACKSPACE)));
    EXPECT_EQ(f.text, "héll");
}

TEST_F(ImeTest, KeyboardNotificationsReachEveryFieldWithTheKeyboardRectangle) {
    Field a("a"), b("b");
    ime()->setKeyboardOpen(true, CCSize(800, 480));
    ime()->setKeyboardOpen(true, CCSize(800, 480));  // already open: nothing
    std::vector<std::string> want = {"a:willShow", "b:willShow", "a:didShow", "b:didShow"};
    EXPECT_EQ(Field::log, want);
    EXPECT_TRUE(ime()->isKeyboardOpen());
    EXPECT_TRUE(a.lastInfo.end.equals(CCRect(0, 0, 800, 192)));
    EXPECT_TRUE(a.lastInfo.begin.equals(CCRect(0, -192, 800, 192)));
    EXPECT_TRUE(SDL_IsTextInputActive());

    Field::log.clear();
    ime()->setKeyboardOpen(false, CCSize(800, 480));
    want = {"a:willHide", "b:willHide", "a:didHide", "b:didHide"};
    EXPECT_EQ(Field::log, want);
    EXPECT_TRUE(b.lastInfo.end.equals(CCRect(0, -192, 800, 192)));
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(ImeTest, AFieldRemovedDuringANotificationIsNotNotified) {
    Field a("a");
    Field* b = new Field("b");
    Field c("c");
    a.onNotify = [&] {
        if (b) {
            delete b;
            b = nullptr;
        }
    };
    ime()->setKeyboardOpen(true, CCSize(100, 100));
    std::vector<std::string> want = {"a:willShow", "c:willShow", "a:didShow", "c:didShow"};
    EXPECT_EQ(Field::log, want);
}

// Through the real window: SDL events polled by the view reach the attached field.
class ImeViewTest : public engine_test::EngineFixture {};

TEST_F(ImeViewTest, TypingInTheWindowReachesTheAttachedField) {
    Field f("f");
    ASSERT_TRUE(f.attachWithIME());
    view->setIMEKeyboardState(true);
    SDL_Event events[] = {textEvent("中文"), keyEvent(SDLK_BACKSPACE), textEvent("ab"), keyEvent(SDLK_RETURN),
                          textEvent("late")};
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1);
    view->pollEvents();
    EXPECT_EQ(f.text, "中ab");  // the line break ended the input; later text went nowhere
    EXPECT_EQ(ime()->getAttachedDelegate(), nullptr);
    view->setIMEKeyboardState(false);
}

}  // namespace
