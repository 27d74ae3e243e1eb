// One-line text controls: TrueType with stroke, bitmap font, character atlas, rolling number,
// and the underlined text.
#pragma once

#include <vector>

#include "Control.h"

class CCLabelTTFStroke;
namespace cocos2d {
class CCLabelBMFont;
class CCLabelAtlas;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

class CTextTTF : public CControl {
public:
    ~CTextTTF() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetCaption(std::string text) override;
    std::string OnGetCaption() override;
    void OnSetEnabled(bool enabled) override { CUIObject::OnSetEnabled(enabled); }
    void OnSetFontColor(int color) override;
    CCLabelTTFStroke* m_Label = nullptr;
};

class CTextBM : public CControl {
public:
    ~CTextBM() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetCaption(std::string text) override;
    std::string OnGetCaption() override;
    void OnSetEnabled(bool enabled) override;
    cocos2d::CCLabelBMFont* m_Label = nullptr;
};

class CTextAtlas : public CControl {
public:
    ~CTextAtlas() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetCaption(std::string text) override;
    std::string OnGetCaption() override;
    void OnSetEnabled(bool enabled) override;
    cocos2d::CCLabelAtlas* m_Label = nullptr;
};

// A number that rolls digit by digit from 5 to its value, one step every 0.1 s.
class CTextRollNum : public CControl {
public:
    ~CTextRollNum() override {}
    void update(float dt) override;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetCaption(std::string text) override;
    std::string OnGetCaption() override;
    void InitVec(const std::string& text);

    cocos2d::CCLabelAtlas* m_Label = nullptr;
    std::vector<int> m_CurDigits;
    std::vector<int> m_DstDigits;
    // Each number keeps its own pace.
    float m_fAdt = 0;
};

// A text control with a tinted bar under its whole box.
class CUnderlineText : public CTextTTF {
public:
    ~CUnderlineText() override;
    void Release() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    cocos2d::extension::CCScale9Sprite* m_pUnderline = nullptr;
};
