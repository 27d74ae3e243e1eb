#include "StaticText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCCommon.h"
#include "CCImage.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "UIEffectMgr.h"

using namespace cocos2d;

std::map<std::string, CSize> CStaticTextInfo::m_HanZiMap;
std::map<std::string, CSize> CStaticTextInfo::m_OtherMap;

std::string UIMarkupEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

int ui_utf8_skip_data(unsigned char c) {
    if (c < 0xC0 || c >= 0xFE) return 1;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    if (c < 0xF8) return 4;
    if (c < 0xFC) return 5;
    return 6;
}

std::string valueForKey(const char* key, std::map<std::string, std::string>* atts) {
    if (!key || !atts) return std::string();
    auto it = atts->find(key);
    return it == atts->end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- parse

CStaticTextInfo::CStaticTextInfo(float width, float maxWidth, bool growRight, bool alignH, int lineDis,
                                 const std::string& font, int color, int size, int stroke, bool singleLine)
    : m_nLineDis(lineDis), m_fWidth(width), m_fMaxWidth(maxWidth), m_bGrowRight(growRight),
      m_bAlignH(alignH), m_ptPen(0, 0), m_strFont(font), m_nColor(color), m_nSize(size),
      m_nStroke(stroke), m_bSingleLine(singleLine) {}

CStaticTextInfo::~CStaticTextInfo() { delete m_pCtrlDef; }

bool CStaticTextInfo::parseXMLString(const char* text) {
    if (!text || !*text) return false;
    CCSAXParser parser;
    if (!parser.init("UTF-8")) return false;
    parser.setDelegator(this);
    return parser.parse(text, (unsigned int)strlen(text));
}

CSize CStaticTextInfo::getCharWidthAndHeight(const std::string& face, int size, const std::string& ch) {
    std::map<std::string, CSize>* cache;
    std::string key = face + std::to_string(size);
    if (ch.size() == 2 || ch.size() == 3) {
        cache = &m_HanZiMap;
    } else if (ch.size() == 1) {
        cache = &m_OtherMap;
        key += ch;
    } else {
        return CSize(0, 0);
    }
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;
    float w = 0, h = 0;
    CCImage::GetStrSizeWithFont(ch.c_str(), face.c_str(), size, w, h);
    CSize s(w, h);
    (*cache)[key] = s;
    return s;
}

void CStaticTextInfo::enableUp(CCtrlDef* def) {
    for (; def; def = def->m_pParentDef) def->m_Attr.enable = true;
}

void CStaticTextInfo::newLine(int type, float height, bool enabled) {
    CCtrlDef* line = new CCtrlDef(type);
    line->m_Attr.id = "m_pCurSoftLineDef";
    line->m_Attr.enable = enabled;
    line->m_Attr.x = 0;
    line->m_Attr.y = m_ptPen.y;
    line->m_Attr.cx = m_fWidth;
    line->m_Attr.cy = height;
    line->m_Attr.caption.clear();
    if (type == 22) line->m_Attr.pic = "ArtRes/tousle/alpha.png";
    m_pCtrlDef->addChild(*line);
    m_pCurSoftLineDef = line;
    if (enabled) enableUp(line);
}

CCtrlDef* CStaticTextInfo::newRun(const std::string& id, const std::string& face, int size, int color,
                                  bool underline, float height) {
    // Underlined runs are drawn by the underline text control so that the underline shows.
    CCtrlDef* run = new CCtrlDef(underline ? 35 : 19);
    run->m_Attr.id = id;
    run->m_Attr.enable = false;
    run->m_Attr.x = m_ptPen.x;
    run->m_Attr.y = 0;
    run->m_Attr.cy = height;
    run->m_Attr.textalignmentH = 0;
    run->m_Attr.textalignmentV = 0;
    run->m_Font.FontName = face;
    run->m_Font.FontColor = color;
    run->m_Font.FontSize = (unsigned char)size;
    run->m_Font.strokesize = (float)m_nStroke;
    if (underline) {
        run->m_Attr.pic = "ArtRes/tousle/underline.png";
        run->m_Attr.piccolor = color;
    }
    m_pCurSoftLineDef->addChild(*run);
    if (!id.empty()) enableUp(run);
    m_pCurRun = run;
    return run;
}

void CStaticTextInfo::closeRun(const std::string& text, size_t s, size_t i, bool underline) {
    if (!m_pCurRun) return;
    CCtrlDef* line = m_pCurSoftLineDef;
    m_pCurRun->m_Attr.cx = m_ptPen.x - m_pCurRun->m_Attr.x;
    m_pCurRun->m_Attr.caption = text.substr(s, i - s);
    float h = m_pCurRun->m_Attr.cy;
    line->m_Attr.cy = std::max(line->m_Attr.cy, h);
    line->m_Attr.y = std::min(line->m_Attr.y, m_ptPen.y - h);
    if (underline) {
        m_pCurRun->m_Attr.pic = "ArtRes/tousle/underline.png";
        m_pCurRun->m_Attr.piccolor = m_pCurRun->m_Font.FontColor;
    }
}

bool CStaticTextInfo::mustWrap(float width) {
    float next = m_ptPen.x + width;
    if (next > m_fWidth && m_bGrowRight) m_fWidth = (m_fMaxWidth > 0 && next > m_fMaxWidth) ? m_fMaxWidth : next;
    // An item wider than a whole line stays on the empty line it meets: wrapping it again would
    // never end.
    return !m_bSingleLine && next > m_fWidth && m_ptPen.x > 0;
}

void CStaticTextInfo::startElement(void*, const char* name, const char** atts) {
    std::map<std::string, std::string> map;
    for (int k = 0; atts && atts[k] && atts[k + 1]; k += 2) map[atts[k]] = atts[k + 1];
    if (!m_pCtrlDef) {
        m_pCtrlDef = new CCtrlDef(19);
        m_pCtrlDef->m_Attr.id = "m_pCtrlDef";
        m_pCtrlDef->m_Attr.enable = false;
        m_pCtrlDef->m_Attr.caption.clear();
        m_pCtrlDef->m_Attr.cx = m_fWidth;
        m_pCtrlDef->m_Font.strokesize = (float)m_nStroke;
    }
    if (!m_pCurSoftLineDef) newLine(19, 0, false);
    if (!strcmp(name, "Text"))
        onText(map);
    else if (!strcmp(name, "Pic"))
        onItem(map, true);
    else if (!strcmp(name, "Ani"))
        onItem(map, false);
}

void CStaticTextInfo::onText(std::map<std::string, std::string>& atts) {
    std::string text = valueForKey("text", &atts);
    if (text.empty()) return;
    std::string id = valueForKey("id", &atts);
    std::string face = valueForKey("name", &atts);
    if (face.empty()) face = m_strFont;
    int size = atoi(valueForKey("size", &atts).c_str());
    if (size == 0) size = m_nSize;
    int color = atoi(valueForKey("color", &atts).c_str());
    if (color == 0) color = m_nColor;
    bool underline = valueForKey("underline", &atts) == "true";
    if (!m_pCurRun) newRun(id, face, size, color, underline, 0);
    float lastH = 0;
    size_t i = 0, s = 0;
    while (i < text.size()) {
        bool nl = text[i] == '\n';
        bool bsn = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
        if (nl || bsn) {
            closeRun(text, s, i, false);
            i += nl ? 1 : 2;
            s = i;
            if (!m_bSingleLine) {
                m_ptPen = CCPoint(0, m_pCurSoftLineDef->m_Attr.y - m_nLineDis);
                newLine(19, 0, false);
                newRun(id, face, size, color, underline, lastH);
            }
            continue;
        }
        int n = ui_utf8_skip_data((unsigned char)text[i]);
        if (i + n > text.size()) n = (int)(text.size() - i);
        CSize cs = getCharWidthAndHeight(face, size, text.substr(i, n));
        lastH = cs.height;
        m_pCurRun->m_Attr.cy = std::max(m_pCurRun->m_Attr.cy, cs.height);
        if (mustWrap(cs.width)) {
            closeRun(text, s, i, false);
            m_ptPen = CCPoint(0, m_pCurSoftLineDef->m_Attr.y - m_nLineDis);
            newLine(19, 0, false);
            newRun(id, face, size, color, underline, cs.height);
            s = i;
            continue;
        }
        m_ptPen.x += cs.width;
        m_pCurSoftLineDef->m_Attr.cx = m_ptPen.x;
        i += n;
    }
    if (s < i) closeRun(text, s, i, underline);
    m_pCurRun = nullptr;
}

void CStaticTextInfo::onItem(std::map<std::string, std::string>& atts, bool isPic) {
    std::string id = valueForKey("id", &atts);
    CSize size(0, 0);
    std::string pic;
    if (isPic) {
        pic = valueForKey("pic", &atts);
        CCTexture2D* tex = pic.empty() ? nullptr : CCTextureCache::sharedTextureCache()->addImage(pic.c_str());
        if (tex) size = tex->getContentSize();
    } else {
        CUIEffect* fx = sharedUIEffectMgr()->Find(atoi(id.c_str()));
        if (fx) size = CSize((float)fx->m_Width, (float)fx->m_Height);
    }
    if (mustWrap(size.width)) {
        // A picture line starts right under the previous line, without the line spacing.
        m_ptPen = CCPoint(0, m_pCurSoftLineDef->m_Attr.y);
        newLine(isPic ? 22 : 19, size.height, isPic);
    }
    CCtrlDef* item = new CCtrlDef(isPic ? 22 : 5);
    item->m_Attr.id = id;
    item->m_Attr.x = m_ptPen.x;
    item->m_Attr.y = 0;
    item->m_Attr.cx = size.width;
    item->m_Attr.cy = size.height;
    if (isPic) {
        item->m_Attr.pic = pic;
        item->m_Attr.enable = true;
    } else {
        item->m_Attr.enable = false;
        item->m_Attr.aniid = atoi(id.c_str());
        item->m_Attr.isaniplay = true;
    }
    m_ptPen.x += size.width;
    CCtrlDef* line = m_pCurSoftLineDef;
    line->m_Attr.cx = m_ptPen.x;
    line->m_Attr.cy = std::max(line->m_Attr.cy, size.height);
    line->m_Attr.y = std::min(line->m_Attr.y, m_ptPen.y - size.height);
    line->addChild(*item);
    if (isPic) enableUp(item);
}

void CStaticTextInfo::endElement(void*, const char* name) {
    if (!strcmp(name, "p")) {
        if (m_pCtrlDef && m_pCurSoftLineDef && m_pCurSoftLineDef->m_Attr.y < 0) {
            float dy = -m_pCurSoftLineDef->m_Attr.y;
            m_pCtrlDef->m_Attr.cy = dy;
            for (CCtrlDef* line : m_pCtrlDef->m_vecChildDef) line->m_Attr.y += dy;
        }
    } else if (!strcmp(name, "Text") || !strcmp(name, "Pic")) {
        m_pCurRun = nullptr;
    }
}

// ---------------------------------------------------------------- control

CStaticText::CStaticText() {}

CStaticText::~CStaticText() {}

void CStaticText::copyFields(CCtrlDef& def) {
    const CAttribute& a = def.m_Attr;
    m_bGrowDown = a.growdown;
    m_bGrowRight = a.growright;
    m_nMaxWidth = (int)a.maxwidth;
    m_nMaxHeight = (int)a.maxheight;
    m_nCharDis = a.chardis;
    m_nLineDis = a.linedis;
    m_nContentDis = a.contentdis;
    m_nAlignV = a.textalignmentV;
    m_bAlignH = a.textalignmentH != 0;
    m_strFontName = def.m_Font.FontName;
    m_nFontColor = def.m_Font.FontColor;
    m_nFontSize = def.m_Font.FontSize;
    m_nStrokeSize = (unsigned char)(int)def.m_Font.strokesize;
    m_bSingleLine = a.singleline;
    m_fFormX = a.x;
    m_fFormY = a.y;
    m_fFormW = a.cx;
    m_fFormH = a.cy;
}

void CStaticText::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    copyFields(def);
    CCSprite* back = CreateUIPicSprite(def.m_Attr.pic.c_str());
    if (!back) {
        CCLog("StaticText %s: no background picture %s", def.m_Attr.id.c_str(), def.m_Attr.pic.c_str());
        return;
    }
    back->setAnchorPoint(CCPoint(0, 0));
    back->setContentSize(CCSize(def.m_Attr.cx, def.m_Attr.cy));
    CCNode::addChild(back);
    if (!def.m_Attr.caption.empty())
        OnSetText("<Text id = \"\"  underline = \"false\" color =\"0\" size = \"0\" name = \"\" text = \"" +
                  UIMarkupEscape(def.m_Attr.caption) + "\" />");
}

void CStaticText::CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    copyFields(def);
}

void CStaticText::OnSetX(float x) {
    m_fFormX = x;
    CUIObject::OnSetX(x);
}

void CStaticText::OnSetY(float y) {
    m_fFormY = y;
    CUIObject::OnSetY(y);
}

void CStaticText::OnSetCY(float h) {
    float old = getContentSize().height;
    setContentSize(CCSize(getContentSize().width, h));
    if (m_bGrowDown && h > old) setPositionY(getPositionY() - (h - old));
    UpdateText();
}

void CStaticText::removeBlock(CUIObject* block) {
    block->stopAllActions();
    for (auto it = m_vecChildren.begin(); it != m_vecChildren.end(); ++it)
        if (*it == block) {
            m_vecChildren.erase(it);
            break;
        }
    for (auto it = m_mapChildren.begin(); it != m_mapChildren.end(); ++it)
        if (it->second == block) {
            m_mapChildren.erase(it);
            break;
        }
    block->m_pParentCtrl = nullptr;
    block->removeFromParentAndCleanup(true);
}

void CStaticText::OnSetText(std::string text) {
    if (!text.empty() && text == m_strCurText) return;
    m_strCurText = text;
    while (!m_vecChildren.empty()) removeBlock(m_vecChildren.front());
    m_vecChildren.clear();
    m_mapChildren.clear();
    setPosition(CCPoint(m_fFormX, m_fFormY));
    setContentSize(CCSize(m_fFormW, m_fFormH));
    OnAppendText(text);
}

void CStaticText::OnAppendText(std::string text) { AppendText("<p>" + text + "</p>"); }

CCtrlDef* CStaticText::FormatString(const std::string& markup) {
    CStaticTextInfo info(m_fFormW, (float)m_nMaxWidth, m_bGrowRight, m_bAlignH, m_nLineDis, m_strFontName,
                         m_nFontColor, m_nFontSize, m_nStrokeSize, m_bSingleLine);
    if (!info.parseXMLString(markup.c_str()) || !info.m_pCtrlDef) return nullptr;
    CCtrlDef* root = info.m_pCtrlDef;
    if (m_bAlignH)
        for (CCtrlDef* line : root->m_vecChildDef) line->m_Attr.x = (info.m_fWidth - line->m_Attr.cx) * 0.5f;
    root->m_Attr.cx = info.m_fWidth;
    setContentSize(CCSize(info.m_fWidth, getContentSize().height));
    info.m_pCtrlDef = nullptr;
    return root;
}

void CStaticText::centreBlocks() {
    float H = getContentSize().height;
    int sum = 0;
    for (CUIObject* b : m_vecChildren) sum += (int)(b->getContentSize().height + m_nContentDis);
    int a = sum - m_nContentDis;
    float top = H - (H * 0.5f - a / 2);
    for (CUIObject* b : m_vecChildren) {
        float h = b->getContentSize().height;
        if (top - h > 0) {
            top -= h + m_nContentDis;
            b->setPositionY(top);
        }
    }
}

void CStaticText::AppendText(const std::string& markup) {
    CCtrlDef* tree = FormatString(markup);
    if (!tree) {
        CCLog("StaticText::Format String Invalid ");
        return;
    }
    float H = getContentSize().height;
    float d = (float)m_nContentDis;
    if (m_nAlignV == 1) {
        if (!tree->CreateObject(this)) {
            CCLog("StaticText create content invlaid");
            delete tree;
            return;
        }
        int sum = 0;
        for (CUIObject* b : m_vecChildren) sum += (int)(b->getContentSize().height + d);
        int a = sum - (int)d;
        if (a < 1) a = 0;
        if (a > H)
            UpdateText();
        else
            centreBlocks();
    } else {
        float bottom = m_vecChildren.empty() ? H : m_vecChildren.back()->getPositionY() - d;
        CUIObject* block = tree->CreateObject(this);
        if (!block) {
            CCLog("StaticText create content invlaid");
            delete tree;
            return;
        }
        float over = block->getContentSize().height - bottom;
        if (over <= 0) {
            block->setPosition(CCPoint(0, bottom - block->getContentSize().height));
            delete tree;
            return;
        }
        if (m_bGrowDown && (m_nMaxHeight <= 0 || H + over <= m_nMaxHeight)) {
            setContentSize(CCSize(getContentSize().width, H + over));
            setPositionY(getPositionY() - over);
        }
        UpdateText();
    }
    if (m_nAlignV == 1) {
        float w = 0;
        for (CUIObject* b : m_vecChildren) w = std::max(w, b->getContentSize().width);
        for (CUIObject* b : m_vecChildren) {
            b->setAnchorPoint(CCPoint(0.5f, b->getAnchorPoint().y));
            b->setPositionX(w * 0.5f);
        }
    }
    delete tree;
}

void CStaticText::UpdateText() {
    float y = getContentSize().height;
    for (CUIObject* b : m_vecChildren) {
        float h = b->getContentSize().height;
        if (y - h <= 0) {
            UpdateTextY();
            return;
        }
        y -= h + m_nContentDis;
        b->setPositionY(y);
    }
}

void CStaticText::UpdateTextY() {
    double H = getContentSize().height;
    float y = 0;
    int stop = -1;
    for (int k = (int)m_vecChildren.size() - 1; k >= 0; --k) {
        CUIObject* b = m_vecChildren[k];
        b->setPositionY(y);
        if ((double)b->getPositionY() + b->getContentSize().height > H + 10) {
            stop = k;
            break;
        }
        y = b->getPositionY() + b->getContentSize().height + m_nContentDis;
    }
    for (int k = stop; k >= 0; --k) removeBlock(m_vecChildren[k]);
}

void CStaticText::SetEvent(UIEventEx* event) {
    UIEventEx* e = event;
    if (e && e->getParam() && e->getParam()->getParam()) e = e->getParam()->getParam();
    CUIObject::SetEvent(e);
}

// ---------------------------------------------------------------- animated

void CAniStaticText::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CStaticText::Create(parent, def, registerName);
    m_nAniType = def.m_Attr.anitype;
    m_nDelay = (int)def.m_Attr.delaytime;
}

void CAniStaticText::OnAppendText(std::string text) {
    scheduleUpdate();
    m_Queue.push_back(text);
}

void CAniStaticText::update(float dt) {
    m_fAdt += dt;
    if (m_fAdt < 0.3f) return;
    m_fAdt = 0;
    if (m_Queue.empty()) {
        unscheduleUpdate();
        return;
    }
    std::string chunk = m_Queue.front();
    m_Queue.pop_front();
    CUIObject* newest = m_vecChildren.empty() ? nullptr : m_vecChildren.back();
    AppendText("<p>" + chunk + "</p>");
    if (m_vecChildren.empty() || m_vecChildren.back() == newest) return;
    CUIObject* block = m_vecChildren.back();
    CCFiniteTimeAction* done = CCCallFuncN::create(this, callfuncN_selector(CAniStaticText::callbackRemoveNodeWhenDidAction));
    switch (m_nAniType) {
        case 1:
            block->setScale(4);
            block->runAction(CCSequence::create(
                CCSpawn::create(CCScaleTo::create(0.3f, 1), CCFadeOut::create(3), nullptr), done, nullptr));
            break;
        case 2:
            block->setScale(0.1f);
            block->runAction(CCSequence::create(CCScaleTo::create(0.2f, 4), CCScaleTo::create(0.2f, 0.5f),
                                                CCScaleTo::create(0.2f, 2), CCScaleTo::create(0.25f, 1),
                                                CCFadeOut::create(2), done, nullptr));
            break;
        case 3:
            block->runAction(CCSequence::create(CCFadeOut::create((float)m_nDelay), done, nullptr));
            break;
        default:
            break;
    }
}

void CAniStaticText::callbackRemoveNodeWhenDidAction(CCNode*) {
    if (m_vecChildren.empty()) return;
    removeBlock(m_vecChildren.front());
    centreBlocks();
}
