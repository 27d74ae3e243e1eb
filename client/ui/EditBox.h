// The text input: rich-text labels shown through the static text, keyboard input from the
// engine's IME, character filters, a limit in half-width units and a star mode.
#pragma once

#include <vector>

#include "CCIMEDelegate.h"
#include "StaticText.h"

namespace cocos2d {
class CCSprite;
class CCAction;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

bool IsTextType(int mask, const std::string& text);
bool IsTextNum(const std::string& text);
bool IsTextNumOrEnglish(const std::string& text);
bool IsChinaText(const std::string& text);
bool IsChinaOrASCIIText(const std::string& text);
bool IsChinaEnglishNumber(const std::string& text);
// The inclusive code range of a character class.
void GetTextTypeLimit(int index, int& low, int& high);
// Replaces every character outside the CJK-or-ASCII classes by "*".
std::string CheckAndReplaceChina(const std::string& text);
// Length in half-width units: ASCII 1, any other character 2.
int UIHalfWidthLength(const std::string& text);

class CEditBox : public CStaticText, public cocos2d::CCIMEDelegate {
public:
    CEditBox();
    ~CEditBox() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void Release() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetCaption(std::string text) override;
    std::string OnGetCaption() override;
    void OnSetTextLimit(int limit) override { m_nTextLimit = limit; }
    int OnGetTextLimit() override { return m_nTextLimit; }
    void OnSetEditType(int type) override { m_nEditType = type; }
    int OnGetEditType() override { return m_nEditType; }
    void OnSetVisibled(bool visible) override;
    bool OnGetStar() override { return m_bStar; }
    void OnSetStar(bool star) override;
    void OnAppendEditBoxText(CTextLable label) override;
    std::string OnGetFormatContent() override;

    bool attachWithIME() override;
    bool detachWithIME() override;
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    virtual void onClickTrackNode(bool inside);
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    void keyboardWillShow(cocos2d::CCIMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(cocos2d::CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(cocos2d::CCIMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(cocos2d::CCIMEKeyboardNotificationInfo& info) override;

    cocos2d::CCPoint GetEndPos();
    std::string getCaption();
    std::string getStar(const std::string& text);
    bool CheckInputType(const std::string& text);
    std::string DeFormatString(int first, int last);
    int ContentLength();
    const std::vector<CTextLable>& Labels() const { return m_Labels; }
    bool IsKeyboardShown() const { return m_bKeyboard; }
    bool IsBlinking() const { return m_bBlinking; }

private:
    void refresh();
    void sendOverflow();
    void raise(int id);

    cocos2d::CCSprite* m_pCursor = nullptr;
    cocos2d::CCAction* m_pBlink = nullptr;
    bool m_bBlinking = false;
    int m_nTextLimit = 16;
    bool m_bCursor = false;
    std::vector<CTextLable> m_Labels;
    int m_nEditType = 0;
    bool m_bStar = false;
    int m_nEditAlignV = 0;
    int m_nEditAlignH = 0;
    bool m_bKeyboard = false;
    cocos2d::CCSprite* m_pBack = nullptr;
    cocos2d::extension::CCScale9Sprite* m_pBack9 = nullptr;
};
