// Rich static text: a small XML markup of text runs, pictures and UI-effect animations laid out
// one character at a time into lines, stacked as blocks; the animated variant that shows chunks
// one by one.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "CCSAXParser.h"
#include "Control.h"
#include "CtrlDef.h"

// Escapes text for a markup attribute value, so that player, server or table text can never
// open an element or forge a link.
std::string UIMarkupEscape(const std::string& text);
// The byte length of a UTF-8 character from its first byte.
int ui_utf8_skip_data(unsigned char first);

class CStaticTextInfo : public cocos2d::CCObject, public cocos2d::CCSAXDelegator {
public:
    CStaticTextInfo(float width, float maxWidth, bool growRight, bool alignH, int lineDis,
                    const std::string& font, int color, int size, int stroke, bool singleLine);
    ~CStaticTextInfo() override;

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void*, const char*, int) override {}

    bool parseXMLString(const char* text);
    static CSize getCharWidthAndHeight(const std::string& face, int size, const std::string& ch);

    // Measured sizes, kept for the life of the process.
    static std::map<std::string, CSize> m_HanZiMap;
    static std::map<std::string, CSize> m_OtherMap;

    CCtrlDef* m_pCtrlDef = nullptr;
    CCtrlDef* m_pCurSoftLineDef = nullptr;
    CCtrlDef* m_pCurRun = nullptr;
    int m_nLineDis;
    float m_fWidth;
    float m_fMaxWidth;
    bool m_bGrowRight;
    bool m_bAlignH;
    cocos2d::CCPoint m_ptPen;
    std::string m_strFont;
    int m_nColor;
    int m_nSize;
    int m_nStroke;
    bool m_bSingleLine;

private:
    void newLine(int type, float height, bool enabled);
    void closeRun(const std::string& text, size_t s, size_t i, bool underline);
    CCtrlDef* newRun(const std::string& id, const std::string& face, int size, int color, bool underline,
                     float height);
    void enableUp(CCtrlDef* def);
    // Makes room for an item of that width; true when it is to go on a new line.
    bool mustWrap(float width);
    void onText(std::map<std::string, std::string>& atts);
    void onItem(std::map<std::string, std::string>& atts, bool isPic);
};

std::string valueForKey(const char* key, std::map<std::string, std::string>* atts);

class CStaticText : public CControl {
public:
    CStaticText();
    ~CStaticText() override;
    void setContentSize(const cocos2d::CCSize& size) override { cocos2d::CCNode::setContentSize(size); }
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetX(float x) override;
    void OnSetY(float y) override;
    void OnSetCY(float h) override;
    void OnSetText(std::string text) override;
    void OnAppendText(std::string text) override;
    void OnSetTextAlignmentH(int v) override { m_bAlignH = v != 0; }
    int OnGetTextAlignmentH() override { return m_bAlignH ? 1 : 0; }
    void OnSetTextAlignmentV(int v) override { m_nAlignV = v; }
    int OnGetTextAlignmentV() override { return m_nAlignV; }
    void SetEvent(UIEventEx* event) override;
    using CUIObject::SetEvent;
    void OnCloseAction() override {}

    void AppendText(const std::string& markup);
    CCtrlDef* FormatString(const std::string& markup);
    void UpdateText();
    void UpdateTextY();
    // The blocks, oldest first.
    int BlockCount() const { return (int)m_vecChildren.size(); }

protected:
    void copyFields(CCtrlDef& def);
    void removeBlock(CUIObject* block);
    // Re-centres the blocks vertically inside the height.
    void centreBlocks();

    bool m_bGrowDown = false;
    bool m_bGrowRight = false;
    int m_nMaxWidth = 0;
    int m_nMaxHeight = 0;
    int m_nCharDis = 0;
    int m_nLineDis = 1;
    int m_nContentDis = 0;
    int m_nAlignV = 0;
    bool m_bAlignH = false;
    std::string m_strFontName;
    int m_nFontColor = 0;
    unsigned char m_nFontSize = 0;
    unsigned char m_nStrokeSize = 0;
    bool m_bSingleLine = false;
    float m_fFormX = 0, m_fFormY = 0, m_fFormW = 0, m_fFormH = 0;
    std::string m_strCurText;
};

// Shows appended chunks one at a time, at most one every 0.3 s, each with an entry animation.
class CAniStaticText : public CStaticText {
public:
    ~CAniStaticText() override {}
    void update(float dt) override;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetText(std::string) override {}
    void OnAppendText(std::string text) override;
    void callbackRemoveNodeWhenDidAction(cocos2d::CCNode* node);

    std::deque<std::string> m_Queue;
    unsigned char m_nAniType = 1;
    int m_nDelay = 0;
    // Pacing of this control alone: two animated texts never steal each other's turns.
    float m_fAdt = 0;
};
