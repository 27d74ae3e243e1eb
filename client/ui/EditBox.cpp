#include "EditBox.h"

#include <iconv.h>

#include <cstdlib>
#include <cstring>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCSprite.h"
#include "CCTouch.h"
#include "ColorTable.h"
#include "extensions/CCScale9Sprite.h"

using namespace cocos2d;

// ---------------------------------------------------------------- character classes

void GetTextTypeLimit(int index, int& low, int& high) {
    static const int kRanges[9][2] = {{48, 57},         {65, 90},         {97, 122},
                                      {95, 95},         {0x4E00, 0x9FFF}, {0, 255},
                                      {0x3000, 0x303F}, {0xFF01, 0xFF65}, {0x2010, 0x2044}};
    if (index < 0 || index > 8) {
        low = 1;
        high = 0;
        return;
    }
    low = kRanges[index][0];
    high = kRanges[index][1];
}

// The 16-bit code of one character; 0 when it has none.
static int charCode(const std::string& ch) {
    unsigned char first = (unsigned char)ch[0];
    if (first < 0xC0 || first > 0xFD) return first;
    // Big-endian asked for by name: plain "UCS-2" is the host's order.
    char out[2] = {0, 0};
    TextCodingChange(ch, out, "utf-8", "UCS-2BE");
    return ((unsigned char)out[0] << 8) | (unsigned char)out[1];
}

static bool charPasses(int mask, int code) {
    for (int k = 0; k < 9; ++k) {
        if (!(mask & (1 << k))) continue;
        int low, high;
        GetTextTypeLimit(k, low, high);
        if (code >= low && code <= high) return true;
    }
    return false;
}

bool IsTextType(int mask, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = std::min((size_t)ui_utf8_skip_data((unsigned char)text[i]), text.size() - i);
        if (!charPasses(mask, charCode(text.substr(i, n)))) return false;
        i += n;
    }
    return true;
}

bool IsTextNum(const std::string& text) { return IsTextType(1, text); }
bool IsTextNumOrEnglish(const std::string& text) { return IsTextType(15, text); }
bool IsChinaText(const std::string& text) { return IsTextType(16, text); }
bool IsChinaEnglishNumber(const std::string& text) { return IsTextType(31, text); }
bool IsChinaOrASCIIText(const std::string& text) { return IsTextType(496, text); }

std::string CheckAndReplaceChina(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t n = std::min((size_t)ui_utf8_skip_data((unsigned char)text[i]), text.size() - i);
        std::string ch = text.substr(i, n);
        out += charPasses(496, charCode(ch)) ? ch : "*";
        i += n;
    }
    return out;
}

int UIHalfWidthLength(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        n += (c & 0xC0) == 0xC0 ? 2 : 1;
    }
    return n;
}

// Game text is GBK.
static std::string toGBK(const std::string& utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == (iconv_t)-1) return utf8;
    std::string in = utf8;
    std::vector<char> out(in.size() * 2 + 4, 0);
    char* ip = &in[0];
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == (size_t)-1) return utf8;
    return std::string(out.data(), out.size() - ol);
}

// ---------------------------------------------------------------- control

CEditBox::CEditBox() {}

CEditBox::~CEditBox() {
    if (m_pBlink) m_pBlink->release();
    if (m_pBack) {
        m_pBack->removeFromParentAndCleanup(true);
        m_pBack->release();
    }
    if (m_pBack9) m_pBack9->removeFromParentAndCleanup(true);
}

void CEditBox::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CStaticText::Create(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    m_bStar = a.isstar;
    m_nEditType = a.edittype;
    m_nEditAlignV = a.textalignmentV;
    m_nEditAlignH = a.textalignmentH;
    m_bCursor = a.cursor;
    m_pBlink = CCRepeatForever::create(
        CCSequence::create(CCFadeOut::create(0.25f), CCFadeIn::create(0.25f), nullptr));
    if (!m_pBlink) return;
    m_pBlink->retain();
    m_bBlinking = false;
    m_nTextLimit = a.textlimit;
    m_pCursor = CreateUIPicSprite("ArtRes/tousle/cursor.png");
    if (!m_pCursor) return;
    m_pCursor->setAnchorPoint(CCPoint(0, 0));
    m_pCursor->setPosition(GetEndPos());
    m_pCursor->setVisible(m_bCursor);
    if (m_bCursor) canAttachWithIME();
    if (a.capwidth > 0 || a.caphight > 0) {
        m_pBack9 = CreateUIScale9Sprite(a.pic.c_str(), CCRect(0, 0, a.piccx, a.piccy),
                                        CCRect(a.capleft, a.capright, a.capwidth, a.caphight));
    } else {
        m_pBack = CreateUIPicSprite(a.pic.c_str());
        if (m_pBack) {
            m_pBack->retain();
            m_pBack->setFlipX(a.fx);
            m_pBack->setFlipY(a.fy);
        }
    }
    CCNode* back = m_pBack ? (CCNode*)m_pBack : (CCNode*)m_pBack9;
    if (!back) {
        CCLog("Create Edit Background Failed %s   pic : %s", a.id.c_str(), a.pic.c_str());
    } else {
        if (a.piccolor != -1) {
            if (m_pBack) m_pBack->setColor(DecodePackedColor(a.piccolor));
            if (m_pBack9) m_pBack9->setColor(DecodePackedColor(a.piccolor));
        }
        back->setAnchorPoint(CCPoint(0, 0));
        back->setContentSize(CCSize(a.cx, a.cy));
        CCNode::addChild(back);
    }
    CCNode::addChild(m_pCursor);
}

void CEditBox::raise(int id) {
    UIEventParamPointer ev(id, nullptr);
    CUIObject::SetEvent(&ev);
}

bool CEditBox::attachWithIME() {
    bool ok = CCIMEDelegate::attachWithIME();
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (ok && view) {
        m_bKeyboard = true;
        view->setIMEKeyboardState(true);
    }
    return ok;
}

bool CEditBox::detachWithIME() {
    bool ok = CCIMEDelegate::detachWithIME();
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (ok && view) view->setIMEKeyboardState(false);
    return ok;
}

bool CEditBox::canAttachWithIME() {
    if (!m_bBlinking && m_pCursor && m_pBlink) {
        m_pCursor->setVisible(true);
        m_pCursor->setPosition(GetEndPos());
        m_pCursor->runAction(m_pBlink);
        m_bBlinking = true;
    }
    return true;
}

bool CEditBox::canDetachWithIME() {
    if (m_bBlinking && m_pCursor) {
        m_pCursor->stopAction(m_pBlink);
        m_bBlinking = false;
        m_pCursor->setVisible(false);
    }
    return true;
}

bool CEditBox::ccTouchBegan(CCTouch* touch, CCEvent* event) { return CUIObject::ccTouchBegan(touch, event); }

void CEditBox::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    CUIObject::ccTouchEnded(touch, event);
    if (m_pParentCtrl) raise(UIEVT_EDIT_TOUCHED);
    onClickTrackNode(touch && isTouchInsideEx(touch));
}

void CEditBox::onClickTrackNode(bool inside) {
    if (inside)
        attachWithIME();
    else
        detachWithIME();
}

void CEditBox::keyboardWillShow(CCIMEKeyboardNotificationInfo&) {
    if (m_bKeyboard) raise(UIEVT_KEYBOARD_WILL_SHOW);
}
void CEditBox::keyboardDidShow(CCIMEKeyboardNotificationInfo&) {
    if (m_bKeyboard) raise(UIEVT_KEYBOARD_DID_SHOW);
}
void CEditBox::keyboardWillHide(CCIMEKeyboardNotificationInfo&) {
    if (m_bKeyboard) raise(UIEVT_KEYBOARD_WILL_HIDE);
}
void CEditBox::keyboardDidHide(CCIMEKeyboardNotificationInfo&) {
    if (!m_bKeyboard) return;
    raise(UIEVT_KEYBOARD_DID_HIDE);
    m_bKeyboard = false;
}

int CEditBox::ContentLength() {
    int n = 0;
    for (const CTextLable& l : m_Labels) {
        if (l.m_strType == "Text")
            n += UIHalfWidthLength(l.m_strText);
        else if (l.m_strType == "Pic" || l.m_strType == "Ani")
            n += 2;
        else
            CCLog(" Invalid text lable type %s", l.m_strType.c_str());
    }
    return n;
}

bool CEditBox::CheckInputType(const std::string& text) {
    switch (m_nEditType) {
        case 1: return IsTextNum(text);
        case 2: return IsChinaText(text);
        case 3: return IsChinaOrASCIIText(text);
        case 5: return IsTextNumOrEnglish(text);
        case 6: return IsChinaEnglishNumber(text);
        default: return true;
    }
}

void CEditBox::sendOverflow() {
    char buf[128];
    snprintf(buf, sizeof buf, "超过了最大字符限制%d汉字！", m_nTextLimit / 2);
    SendUIError(toGBK(buf));
}

void CEditBox::refresh() {
    OnSetText(getCaption());
    if (m_pCursor) m_pCursor->setPosition(GetEndPos());
}

void CEditBox::insertText(const char* data, int len) {
    std::string text = data && len > 0 ? std::string(data, len) : std::string();
    if (text.empty()) {
        CCLog(" CEditBox::insertText if( Text.size( ) <= 0 )");
        return;
    }
    if (text.find_first_of("#[]|{}&\"") != std::string::npos) {
        CCLog("Invalid input text : %s ", text.c_str());
        return;
    }
    size_t nl = text.find('\n');
    if (nl != std::string::npos) text.resize(nl);
    if (!text.empty()) {
        do {
            if (!CheckInputType(text)) {
                CCLog("CEditBox: characters not allowed: %s", text.c_str());
                SendUIError(toGBK("字符非法"));
                break;
            }
            text = CheckAndReplaceChina(text);
            if (ContentLength() + UIHalfWidthLength(text) > m_nTextLimit) {
                CCLog(" TextInput OverFlow   ");
                sendOverflow();
                break;
            }
            CTextLable l;
            l.m_strType = "Text";
            l.m_strText = text;
            l.m_strColor = std::to_string(m_nFontColor);
            m_Labels.push_back(l);
            refresh();
            UIEventParamString ev(UIEVT_TEXT_CHANGED, text);
            CUIObject::SetEvent(&ev);
        } while (false);
    }
    if (nl != std::string::npos) detachWithIME();
}

void CEditBox::deleteBackward() {
    if (m_Labels.empty()) return;
    CTextLable& last = m_Labels.back();
    if (last.m_strType == "Pic" || last.m_strType == "Ani") {
        m_Labels.pop_back();
    } else if (last.m_strType == "Text") {
        if (last.m_strText.empty()) {
            m_Labels.pop_back();
            deleteBackward();
            return;
        }
        size_t k = last.m_strText.size() - 1;
        while (k > 0 && ((unsigned char)last.m_strText[k] & 0xC0) == 0x80) --k;
        last.m_strText.resize(k);
        if (last.m_strText.empty()) m_Labels.pop_back();
    }
    refresh();
    UIEventParamString ev(UIEVT_TEXT_CHANGED, "0");
    CUIObject::SetEvent(&ev);
}

void CEditBox::OnSetCaption(std::string text) {
    m_Labels.clear();
    if (!CheckInputType(text)) {
        CCLog("CEditBox: caption refused: %s", text.c_str());
        SendUIError(toGBK("字符非法"));
        return;
    }
    text = CheckAndReplaceChina(text);
    if (UIHalfWidthLength(text) > m_nTextLimit) {
        CCLog(" OnSetCaption EditBox OverFolw");
        sendOverflow();
        return;
    }
    if (!m_pCursor) return;
    CTextLable l;
    l.m_strType = "Text";
    l.m_strText = text;
    m_Labels.push_back(l);
    refresh();
}

void CEditBox::OnAppendEditBoxText(CTextLable label) {
    if (label.m_strType == "Pic" || label.m_strType == "Ani") {
        if (ContentLength() + 2 > m_nTextLimit) {
            CCLog(" TextInput OverFlow   ");
            sendOverflow();
            return;
        }
        m_Labels.push_back(label);
    } else if (label.m_strType == "Text") {
        if (!CheckInputType(label.m_strText)) return;
        label.m_strText = CheckAndReplaceChina(label.m_strText);
        if (ContentLength() + UIHalfWidthLength(label.m_strText) > m_nTextLimit) {
            CCLog(" TextInput OverFlow   ");
            sendOverflow();
            return;
        }
        m_Labels.push_back(label);
    } else {
        return;
    }
    refresh();
}

std::string CEditBox::OnGetCaption() {
    std::string out;
    for (const CTextLable& l : m_Labels)
        if (l.m_strType == "Text") out += l.m_strText;
    return out;
}

std::string CEditBox::getStar(const std::string& text) { return std::string(UIHalfWidthLength(text), '*'); }

void CEditBox::OnSetStar(bool star) {
    if (star == m_bStar) return;
    m_bStar = star;
    refresh();
}

void CEditBox::OnSetVisibled(bool visible) {
    CUIObject::OnSetVisibled(visible);
    if (m_pCursor && m_bCursor) canAttachWithIME();
}

std::string CEditBox::getCaption() {
    if (m_nEditType == 1) {
        while (m_Labels.size() >= 2 && atoi(m_Labels.front().m_strText.c_str()) == 0)
            m_Labels.erase(m_Labels.begin());
        if (m_Labels.size() == 1 && !m_Labels[0].m_strText.empty() && atoi(m_Labels[0].m_strText.c_str()) == 0)
            m_Labels[0].m_strText = std::to_string(atoi(m_Labels[0].m_strText.c_str()));
    }
    // Every value is escaped: a typed or appended quote or "<" must stay text.
    auto q = [](const std::string& v) { return "\"" + UIMarkupEscape(v) + "\""; };
    std::string out;
    for (const CTextLable& l : m_Labels) {
        if (l.m_strType == "Text" && !l.m_strText.empty()) {
            out += "<Text id = " + q(l.m_strID) + " color = " + q(l.m_strColor) + " size = " + q(l.m_strSize) +
                   " name = " + q(l.m_strFace) + " underline = " + q(l.m_strUnderline) +
                   " text = " + q(m_bStar ? getStar(l.m_strText) : l.m_strText) + " /> ";
        } else if (l.m_strType == "Pic") {
            out += "<Pic id = " + q(l.m_strID) + " pic = " + q(l.m_strPic) + " />";
        } else if (l.m_strType == "Ani") {
            out += "<Ani id = " + q(l.m_strID) + " />";
        }
    }
    return out;
}

static bool sameStyle(const CTextLable& a, const CTextLable& b) {
    return a.m_strType == b.m_strType && a.m_strColor == b.m_strColor && a.m_strFace == b.m_strFace &&
           a.m_strSize == b.m_strSize && a.m_strUnderline == b.m_strUnderline;
}

std::string CEditBox::DeFormatString(int first, int last) {
    if (first > last || first < 0 || last < 0 || first >= (int)m_Labels.size()) return std::string();
    if (last >= (int)m_Labels.size()) last = (int)m_Labels.size() - 1;
    const CTextLable& L = m_Labels[first];
    if (L.m_strType == "Pic") return "|" + L.m_strHeight + L.m_strID + "," + DeFormatString(first + 1, last);
    if (L.m_strType == "Ani") return "&" + L.m_strHeight + L.m_strID + "," + DeFormatString(first + 1, last);
    if (L.m_strType != "Text") return std::string();
    auto body = [](const CTextLable& l) { return l.m_strID.empty() ? l.m_strText : "#" + l.m_strID + ","; };
    std::string out = "{" + getColorID(L.m_strColor) + body(L);
    int prev = first;
    for (int k = first + 1; k <= last; ++k) {
        if (!sameStyle(m_Labels[k], L)) continue;
        out += DeFormatString(prev + 1, k - 1) + body(m_Labels[k]);
        prev = k;
    }
    out += "}";
    return out + DeFormatString(prev + 1, last);
}

std::string CEditBox::OnGetFormatContent() { return DeFormatString(0, (int)m_Labels.size() - 1); }

CCPoint CEditBox::GetEndPos() {
    float cursorH = m_pCursor ? m_pCursor->getContentSize().height : 0;
    if (!m_vecChildren.empty()) {
        CUIObject* block = m_vecChildren.back();
        if (!block->GetChildren().empty()) {
            CUIObject* line = block->GetChildren().back();
            if (!line->GetChildren().empty()) {
                CUIObject* item = line->GetChildren().back();
                CCPoint p = convertToNodeSpace(block->convertToWorldSpace(line->getPosition()));
                float x = item->getPositionX() + item->getContentSize().width + 1;
                if (m_nEditAlignH) x = x * 0.5f + getContentSize().width * 0.5f;
                return CCPoint(x, p.y);
            }
        }
    }
    float x = m_nEditAlignH ? getContentSize().width * 0.5f + 1 : 0;
    float H = getContentSize().height;
    float y = m_nEditAlignV == 1 ? H * 0.5f - cursorH * 0.5f - m_nContentDis : H - cursorH - m_nContentDis;
    return CCPoint(x, y);
}
