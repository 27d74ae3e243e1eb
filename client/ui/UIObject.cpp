#include "UIObject.h"

#include <iconv.h>
#include <sys/time.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "CCCommon.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "CCTouch.h"
#include "CtrlDef.h"
#include "TouchDispatcher.h"
#include "extensions/CCScale9Sprite.h"

USING_NS_CC;

std::map<int, CUIObject*> CUIObject::m_AllCtrlMap;
std::string CUIObject::s_UIDefualtFontName = "Helvetica-Bold";
int CUIObject::s_nextCtrlID = 0;
long long g_lZoder = 0;

static const char* const kAlphaPic = "ArtRes/tousle/alpha.png";

CUIObject::CUIObject() : m_nCtrlID(s_nextCtrlID++) {
    m_AllCtrlMap[m_nCtrlID] = this;
}

CUIObject::~CUIObject() {
    m_AllCtrlMap.erase(m_nCtrlID);
    // The engine frees the children after this body has run: they must not reach back to us.
    for (CUIObject* child : m_vecChildren)
        if (child) child->m_pParentCtrl = nullptr;
    DetachFromParentCtrl();
}

void CUIObject::DetachFromParentCtrl() {
    if (!m_pParentCtrl) return;
    std::vector<CUIObject*>& siblings = m_pParentCtrl->m_vecChildren;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (*it == this) {
            siblings.erase(it);
            break;
        }
    }
    auto named = m_pParentCtrl->m_mapChildren.find(m_strName);
    if (named != m_pParentCtrl->m_mapChildren.end() && named->second == this)
        m_pParentCtrl->m_mapChildren.erase(named);
    m_pParentCtrl = nullptr;
}

CCTouch* CUIObject::getTouch() {
    return TouchDispatcher()->getTouch();
}

// ---------------------------------------------------------------- engine overrides

bool CUIObject::isVisible() {
    if (!CCNode::isVisible()) return false;
    return !m_pParentCtrl || m_pParentCtrl->isVisible();
}

void CUIObject::visit() {
    m_lZOrder = g_lZoder++;
    CCLayer::visit();
}

bool CUIObject::ccTouchBegan(CCTouch* touch, CCEvent*) {
    m_bTouching = true;
    if (touch) m_ptTouchBegan = touch->getLocation();
    UIEventParamPointer ev(UIEVT_TOUCH_BEGAN, touch);
    SetEvent(&ev);
    return true;
}

void CUIObject::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!touch || !m_bEnabled || !m_bTouching || !isVisible()) return;
    CCPoint loc = touch->getLocation();
    float dx = loc.x - m_ptTouchBegan.x, dy = loc.y - m_ptTouchBegan.y;
    if (dx >= -5 && dx < 5 && dy >= -5 && dy < 5) return;
    UIEventParamPointer ev(isTouchInside(touch) ? UIEVT_TOUCH_MOVE_IN : UIEVT_TOUCH_MOVE_OUT, touch);
    SetEvent(&ev);
}

void CUIObject::ccTouchEnded(CCTouch* touch, CCEvent*) {
    m_bTouching = false;
    UIEventParamPointer ev(isTouchInside(touch) ? UIEVT_TOUCH_UP_IN : UIEVT_TOUCH_UP_OUT, touch);
    SetEvent(&ev);
}

void CUIObject::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    m_bTouching = false;
    UIEventParamPointer ev(UIEVT_TOUCH_CANCEL, touch);
    SetEvent(&ev);
}

// ---------------------------------------------------------------- hit tests

bool CUIObject::isTouchInside(CCTouch* touch) {
    if (!touch) return false;
    if (m_pParentCtrl && !m_pParentCtrl->isTouchInside(touch)) return false;
    CCNode* parent = getParent();
    if (!parent) return false;
    CCPoint pt = parent->convertToNodeSpace(touch->getLocation());
    return boundingBox().containsPoint(pt);
}

bool CUIObject::isTouchInsideEx(CCTouch* touch) {
    if (!touch) return false;
    if (m_pParentCtrl && !m_pParentCtrl->isTouchInsideEx(touch)) return false;
    CCNode* parent = getParent();
    if (!parent) return false;
    CCPoint pt = parent->convertToNodeSpace(touch->getLocation());
    CCRect box = boundingBox();
    box.origin.x -= 25;
    box.origin.y -= 25;
    box.size.width += 50;
    box.size.height += 50;
    return box.containsPoint(pt);
}

void CUIObject::GetTouchCtrlList(CCTouch* touch, std::vector<int>& ids) {
    if (!touch || !isVisible() || !m_bEnabled || !isTouchInside(touch)) return;
    for (size_t i = m_vecChildren.size(); i-- > 0;)
        if (m_vecChildren[i]) m_vecChildren[i]->GetTouchCtrlList(touch, ids);
    if (m_bTouchEnable) ids.push_back(m_nCtrlID);
}

CUIObject* CUIObject::GetTouchCtrl(CCTouch* touch) {
    if (!touch || !isVisible() || !m_bEnabled || !isTouchInside(touch)) return nullptr;
    for (size_t i = m_vecChildren.size(); i-- > 0;) {
        if (!m_vecChildren[i]) continue;
        CUIObject* hit = m_vecChildren[i]->GetTouchCtrl(touch);
        if (hit && hit->m_bTouchEnable && hit->m_bSwallow) return hit;
    }
    return this;
}

// ---------------------------------------------------------------- events

void CUIObject::SetEvent(UIEventID, CCTouch*) {}

void CUIObject::SetEvent(UIEventEx* event) {
    if (!m_pParentCtrl) return;
    UIEventCtrl wrapper(event, m_strName, m_nCtrlID);
    if (event) event->m_pOuter = &wrapper;
    m_pParentCtrl->SetEvent(&wrapper);
    if (event) event->m_pOuter = nullptr;  // the wrapper dies here
}

void CUIObject::SendUIError(std::string text) {
    UIEventParamString ev(UIEVT_ERROR, text);
    SetEvent(&ev);
}

bool CUIObject::IsSyncLoadForm() {
    return m_pParentCtrl ? m_pParentCtrl->IsSyncLoadForm() : true;
}

// ---------------------------------------------------------------- creation

void CUIObject::AddChild(CCNode* node) {
    if (node) addChild(node);
}

void CUIObject::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    setTouchEnabled(false);
    const CAttribute& a = def.m_Attr;
    m_bSwallow = a.swallow;
    m_bEnableDrag = a.enabledrag;
    m_bTouchEnable = a.touchenable;
    m_bRelationAni = a.relationani;
    m_nCtrlType = (unsigned char)def.m_nCtrlType;
    m_strFuncDesc = a.funcdesc;
    if (parent) {
        m_pParentCtrl = parent;
        parent->m_vecChildren.push_back(this);
        if (registerName) parent->m_mapChildren.insert(std::make_pair(a.id, this));
    }
    m_strName = a.id;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPoint(a.ax, a.ay));
    setPosition(CCPoint(a.x, a.y));
    setContentSize(CCSize(a.cx, a.cy));
    setScaleX(a.sx);
    setScaleY(a.sy);
    setRotation(a.rotation);
    m_bEnabled = a.enable;
}

CUIObject* CUIObject::GetChildByName(const std::string& name) const {
    auto it = m_mapChildren.find(name);
    return it == m_mapChildren.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- visibility and geometry

void CUIObject::OnSetAllVisibled(bool visible) {
    if (visible) OnSetVisibled(true);
    // A child may change the list while it is shown or hidden; walk a copy.
    std::vector<CUIObject*> children = m_vecChildren;
    for (CUIObject* child : children)
        if (child) child->OnSetAllVisibled(visible);
    if (!visible) OnSetVisibled(false);
}

void CUIObject::OnCloseAction() {
    if (!isVisible()) return;
    for (auto& kv : m_mapChildren)
        if (kv.second) kv.second->OnCloseAction();
}

CCPoint CUIObject::GetRealParentPoint() {
    CCPoint p = getPosition();
    return m_pParentCtrl ? p + m_pParentCtrl->GetRealParentPoint() : p;
}

void CUIObject::OnSetX(float x) {
    setPositionX(x);
}
float CUIObject::OnGetX() {
    return getPositionX();
}
void CUIObject::OnSetY(float y) {
    setPositionY(y);
}
float CUIObject::OnGetY() {
    return getPositionY();
}
float CUIObject::OnGetCX() {
    return getContentSize().width;
}
float CUIObject::OnGetCY() {
    return getContentSize().height;
}
void CUIObject::OnSetAX(float ax) {
    setAnchorPoint(CCPoint(ax, getAnchorPoint().y));
}
float CUIObject::OnGetAX() {
    return getAnchorPoint().x;
}
void CUIObject::OnSetAY(float ay) {
    setAnchorPoint(CCPoint(getAnchorPoint().x, ay));
}
float CUIObject::OnGetAY() {
    return getAnchorPoint().y;
}

CRect CUIObject::OnGetLocalRect() {
    return CRect(getPositionX(), getPositionY(), getContentSize().width, getContentSize().height);
}

CRect CUIObject::OnGetWorldRect() {
    CCNode* parent = getParent();
    if (!parent) return CRect(0, 0, 0, 0);
    CCPoint w = parent->convertToWorldSpace(getPosition());
    return CRect(w.x, w.y, getContentSize().width, getContentSize().height);
}

void CUIObject::OnSetVisibled(bool visible) {
    setVisible(visible);
}
bool CUIObject::OnGetVisibled() {
    return isVisible();
}

void CUIObject::OnSetEnabled(bool enabled) {
    m_bEnabled = enabled;
    for (CUIObject* child : m_vecChildren)
        if (child) child->OnSetEnabled(enabled);
}

void CUIObject::OnSetGray(bool gray) {
    for (CUIObject* child : m_vecChildren)
        if (child) child->OnSetGray(gray);
}

CTextLable& CUIObject::OnGetEditBoxText() {
    static CTextLable s_default;
    return s_default;
}

// ---------------------------------------------------------------- picture makers

bool CUIObject::IsWholdRes(std::string path) {
    if (path.find("ArtRes/tousle") != std::string::npos) return false;
    return path.find("uibulk") == std::string::npos || path.find("uibulk/icon") != std::string::npos;
}

// The frame of an atlas picture: the atlas of its folder is loaded first. A frame the cache does
// not hold shows as the transparent picture.
static CCSpriteFrame* AtlasFrame(const char* path) {
    std::string p(path);
    size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) {
        CCLog("errorlog:******* not find / = %s", path);
        return nullptr;
    }
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile((p.substr(0, slash) + ".plist").c_str());
    CCSpriteFrame* frame = cache->spriteFrameByName(path);
    if (frame) return frame;
    CCTexture2D* alpha = CCTextureCache::sharedTextureCache()->addImage(kAlphaPic);
    return alpha ? CCSpriteFrame::createWithTexture(alpha, CCRect(0, 0, 1, 1)) : nullptr;
}

CCSprite* CUIObject::CreateUIPicSprite(const char* path) {
    if (!path) return nullptr;
    if (!IsWholdRes(path)) return CCSprite::create(path);
    CCSpriteFrame* frame = AtlasFrame(path);
    return frame ? CCSprite::createWithSpriteFrame(frame) : nullptr;
}

CCSpriteFrame* CUIObject::CreateUISpriteFrame(const char* path, const CCRect& rect) {
    if (!path) return nullptr;
    if (!IsWholdRes(path)) {
        CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(path);
        return tex ? CCSpriteFrame::createWithTexture(tex, rect) : nullptr;
    }
    return AtlasFrame(path);
}

extension::CCScale9Sprite* CUIObject::CreateUIScale9Sprite(const char* path, CCRect rect, CCRect capInsets) {
    if (!path) return nullptr;
    if (!IsWholdRes(path)) return extension::CCScale9Sprite::create(path, rect, capInsets);
    CCSpriteFrame* frame = AtlasFrame(path);
    return frame ? extension::CCScale9Sprite::createWithSpriteFrame(frame, capInsets) : nullptr;
}

// ---------------------------------------------------------------- helpers

std::string _tostring(int value, int width, char fill) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", value);
    std::string s(buf);
    if (width > 0 && (int)s.size() < width) s.insert(0, (size_t)(width - (int)s.size()), fill);
    return s;
}

long long GetUIMSTime() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return (long long)tv.tv_sec * 1000 + tv.tv_usec / 1000;
}

// One converter per pair of character sets, opened on first use and kept.
namespace {
struct Converters {
    std::mutex lock;
    std::map<std::pair<std::string, std::string>, iconv_t> byPair;
    ~Converters() {
        for (auto& kv : byPair)
            if (kv.second != (iconv_t)-1) iconv_close(kv.second);
    }
};
}  // namespace

static iconv_t ConverterFor(const std::string& from, const std::string& to) {
    static Converters s_converters;
    std::lock_guard<std::mutex> g(s_converters.lock);
    auto key = std::make_pair(from, to);
    auto it = s_converters.byPair.find(key);
    if (it != s_converters.byPair.end()) return it->second;
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == (iconv_t)-1) CCLog("TextCodingChange: no converter from %s to %s", from.c_str(), to.c_str());
    s_converters.byPair[key] = cd;  // a failure is kept too, so it is logged once
    return cd;
}

void TextCodingChange(std::string src, char* dst, std::string from, std::string to) {
    if (!dst || src.size() > 10239) return;
    iconv_t cd = ConverterFor(from, to);
    if (cd == (iconv_t)-1) return;
    std::vector<char> out(src.size() * 4 + 4, 0);
    char* in = &src[0];
    size_t inLeft = src.size();
    char* o = out.data();
    size_t outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == (size_t)-1) return;
    dst[0] = out[0];
    dst[1] = out[1];
}
