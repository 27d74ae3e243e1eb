#include "TextControls.h"

#include <cmath>
#include <cstdlib>

#include "CCCommon.h"
#include "CCLabelAtlas.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTFStroke.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "CtrlDef.h"
#include "extensions/CCScale9Sprite.h"

using namespace cocos2d;

static const ccColor3B kDisabledTint = {100, 100, 100};

void CTextTTF::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    const CFont& f = def.m_Font;
    m_Label = CCLabelTTFStroke::create(a.caption.c_str(), f.FontName.c_str(), (float)(signed char)f.FontSize,
                                       DecodePackedColor(f.FontColor), CCSize(ceilf(a.cx), ceilf(a.cy)),
                                       f.strokesize, DecodePackedColor(f.strokecolor),
                                       (CCTextAlignment)(signed char)a.textalignmentH,
                                       (CCVerticalTextAlignment)(signed char)a.textalignmentV);
    if (!m_Label) return;
    m_Label->setAnchorPoint(CCPoint(0, 0));
    m_Label->setPosition(CCPoint(0, 0));
    CCNode::addChild(m_Label);
}

void CTextTTF::CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
}

void CTextTTF::OnSetCaption(std::string text) {
    if (m_Label) m_Label->setString(text.c_str());
}

std::string CTextTTF::OnGetCaption() { return m_Label ? std::string(m_Label->getString()) : std::string(); }

void CTextTTF::OnSetFontColor(int color) {
    if (m_Label) m_Label->setFontColor(DecodePackedColor(color));
}

void CTextBM::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    std::string file = "Font/BM/" + def.m_Font.FontName + ".fnt";
    m_Label = CCLabelBMFont::create(def.m_Attr.caption.c_str(), file.c_str(), kCCLabelAutomaticWidth,
                                    (CCTextAlignment)(signed char)def.m_Attr.textalignmentH);
    if (!m_Label) return;
    m_Label->setColor(DecodePackedColor(def.m_Font.FontColor));
    m_Label->setAnchorPoint(CCPoint(0, 0));
    m_Label->setPosition(CCPoint(0, 0));
    CCNode::addChild(m_Label);
}

void CTextBM::OnSetCaption(std::string text) {
    if (m_Label) m_Label->setString(text.c_str());
}

std::string CTextBM::OnGetCaption() { return m_Label ? std::string(m_Label->getString()) : std::string(); }

void CTextBM::OnSetEnabled(bool enabled) {
    if (m_Label) m_Label->setColor(enabled ? ccWHITE : kDisabledTint);
}

static CCLabelAtlas* makeAtlasLabel(CUIObject* owner, CCtrlDef& def) {
    std::string file = "Font/Atlas/" + def.m_Font.FontName + ".plist";
    CCLabelAtlas* label = CCLabelAtlas::create(def.m_Attr.caption.c_str(), file.c_str());
    if (!label) return nullptr;
    label->setColor(DecodePackedColor(def.m_Font.FontColor));
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    label->setPosition(CCPoint(0, 0));
    owner->CCNode::addChild(label);
    return label;
}

void CTextAtlas::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    m_Label = makeAtlasLabel(this, def);
}

void CTextAtlas::OnSetCaption(std::string text) {
    if (m_Label) m_Label->setString(text.c_str());
}

std::string CTextAtlas::OnGetCaption() { return m_Label ? std::string(m_Label->getString()) : std::string(); }

void CTextAtlas::OnSetEnabled(bool enabled) {
    if (m_Label) m_Label->setColor(enabled ? ccWHITE : kDisabledTint);
}

void CTextRollNum::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    m_Label = makeAtlasLabel(this, def);
}

std::string CTextRollNum::OnGetCaption() { return m_Label ? std::string(m_Label->getString()) : std::string(); }

void CTextRollNum::OnSetCaption(std::string text) {
    unscheduleUpdate();
    if (!m_Label) return;
    m_Label->setString(text.c_str());
    if (atoi(text.c_str()) < 1) return;
    InitVec(text);
    m_fAdt = 0;
    scheduleUpdate();
}

void CTextRollNum::InitVec(const std::string& text) {
    int n = atoi(text.c_str());
    m_CurDigits.clear();
    m_DstDigits.clear();
    for (; n > 0; n /= 10) {
        m_DstDigits.push_back(n % 10);
        m_CurDigits.push_back(5);
    }
}

void CTextRollNum::update(float dt) {
    m_fAdt += dt;
    if (m_fAdt < 0.1f) return;
    m_fAdt = 0;
    std::string text;
    for (int k = (int)m_CurDigits.size() - 1; k >= 0; --k) {
        int& cur = m_CurDigits[k];
        int t = m_DstDigits[k];
        if (t < 5 && t < cur) --cur;
        if (t >= 5 && cur < t) ++cur;
        text += (char)('0' + cur);
    }
    if (m_Label) m_Label->setString(text.c_str());
}

CUnderlineText::~CUnderlineText() {
    if (m_pUnderline) m_pUnderline->release();
}

void CUnderlineText::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CTextTTF::Create(parent, def, registerName);
    const char* path = "ArtRes/tousle/underline.png";
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(path);
    if (!tex) return;
    m_pUnderline = CreateUIScale9Sprite(path, CCRect(0, 0, 0, 0), CCRect(0, 0, 0, 0));
    if (!m_pUnderline) {
        CCLog(" Create CUnderlineText Failed %s,  pic %s ", def.m_Attr.id.c_str(), def.m_Attr.pic.c_str());
        return;
    }
    m_pUnderline->retain();
    m_pUnderline->setAnchorPoint(CCPoint(0, 0.05f));
    m_pUnderline->setPosition(CCPoint(0, 0));
    // A bar as thick as the picture under the whole width: a box-high bar would hide the text.
    m_pUnderline->setContentSize(CCSize(def.m_Attr.cx, tex->getContentSize().height));
    // -1 means the text's own colour, not a packed colour.
    int c = def.m_Attr.piccolor == -1 ? def.m_Font.FontColor : def.m_Attr.piccolor;
    m_pUnderline->setColor(DecodePackedColor(c));
    CCNode::addChild(m_pUnderline);
}
