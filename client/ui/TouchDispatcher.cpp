#include "TouchDispatcher.h"

#include <algorithm>
#include <string>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCKeypadDispatcher.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "Form.h"

USING_NS_CC;

// One above the engine's menus.
static const int kTouchPriority = -129;

CTouchDispatcher* TouchDispatcher() {
    static CTouchDispatcher* s_dispatcher = nullptr;
    if (!s_dispatcher) s_dispatcher = new CTouchDispatcher();  // keeps its own reference for the run
    s_dispatcher->EnsureRegistered();
    return s_dispatcher;
}

CTouchDispatcher::CTouchDispatcher() {}

CTouchDispatcher::~CTouchDispatcher() {
    m_TouchCtrls.clear();
}

void CTouchDispatcher::EnsureRegistered() {
    CCDirector* director = CCDirector::sharedDirector();
    CCTouchDispatcher* touches = director->getTouchDispatcher();
    if (touches && !touches->findHandler(this)) touches->addTargetedDelegate(this, kTouchPriority, true);
    if (CCKeypadDispatcher* keys = director->getKeypadDispatcher()) keys->addDelegate(this);
}

CCTouch* CTouchDispatcher::getTouch() {
    CCTouchDispatcher* touches = CCDirector::sharedDirector()->getTouchDispatcher();
    if (!touches) return nullptr;
    CCTargetedTouchHandler* h = dynamic_cast<CCTargetedTouchHandler*>(touches->findHandler(this));
    if (!h || !h->getClaimedTouches()) return nullptr;
    return static_cast<CCTouch*>(h->getClaimedTouches()->anyObject());
}

static CUIObject* LiveCtrl(int id) {
    auto it = CUIObject::m_AllCtrlMap.find(id);
    return it == CUIObject::m_AllCtrlMap.end() ? nullptr : it->second;
}

bool CTouchDispatcher::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!touch) return true;
    std::vector<int> ids;
    std::stable_sort(CForm::m_FormVector.begin(), CForm::m_FormVector.end(), CForm::compareZ);
    std::vector<CForm*> forms = CForm::m_FormVector;
    for (CForm* form : forms)
        if (form) form->GetTouchCtrlList(touch, ids);

    for (size_t i = 0; i < ids.size();) {
        if (!CUIObject::m_AllCtrlMap.count(ids[i])) {
            ids.erase(ids.begin() + (long)i);
            continue;
        }
        CUIObject* obj = LiveCtrl(ids[i]);
        if (obj) {
            // A control may be dropped by what it raises; keep it until it has answered.
            obj->retain();
            bool swallowed = obj->ccTouchBegan(touch, nullptr) && obj->IsSwallow();
            obj->release();
            if (swallowed) {
                ids.resize(i + 1);
                break;
            }
        }
        ++i;
    }
    m_TouchCtrls[touch->getID()] = ids;
    return true;
}

void CTouchDispatcher::route(CCTouch* touch, Phase phase) {
    if (!touch) return;
    auto entry = m_TouchCtrls.find(touch->getID());
    if (entry == m_TouchCtrls.end()) return;
    std::vector<int> ids = entry->second;
    std::vector<int> alive;
    alive.reserve(ids.size());
    for (int id : ids) {
        if (!CUIObject::m_AllCtrlMap.count(id)) continue;
        alive.push_back(id);
        CUIObject* obj = LiveCtrl(id);
        if (!obj) continue;
        obj->retain();
        if (phase == kMoved)
            obj->ccTouchMoved(touch, nullptr);
        else if (phase == kEnded)
            obj->ccTouchEnded(touch, nullptr);
        else
            obj->ccTouchCancelled(touch, nullptr);
        obj->release();
    }
    if (phase == kMoved)
        m_TouchCtrls[touch->getID()] = alive;
    else
        m_TouchCtrls.erase(touch->getID());
}

void CTouchDispatcher::ccTouchMoved(CCTouch* touch, CCEvent*) {
    route(touch, kMoved);
}

void CTouchDispatcher::ccTouchEnded(CCTouch* touch, CCEvent*) {
    route(touch, kEnded);
}

void CTouchDispatcher::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (touch) {
        CCPoint p = touch->getLocation();
        CCLog("CTouchDispatcher::ccTouchCancelled %d %d", (int)p.x, (int)p.y);
    }
    route(touch, kCancelled);
}

static std::string TouchList(CCSet* touches) {
    std::string s;
    if (!touches) return s;
    for (CCObject* o : *touches) {
        CCPoint p = static_cast<CCTouch*>(o)->getLocation();
        s += "( " + std::to_string((int)p.x) + "," + std::to_string((int)p.y) + ")";
    }
    return s;
}

void CTouchDispatcher::ccTouchesBegan(CCSet* t, CCEvent*) {
    CCLog("CTouchDispatcher::ccTouchesBegan %s", TouchList(t).c_str());
}

void CTouchDispatcher::ccTouchesMoved(CCSet* t, CCEvent*) {
    CCLog("CTouchDispatcher::ccTouchesMoved %s", TouchList(t).c_str());
}

void CTouchDispatcher::ccTouchesEnded(CCSet* t, CCEvent*) {
    CCLog("CTouchDispatcher::ccTouchesEnded %s", TouchList(t).c_str());
}

void CTouchDispatcher::ccTouchesCancelled(CCSet* t, CCEvent*) {
    CCLog("CTouchDispatcher::ccTouchesCancelled %s", TouchList(t).c_str());
}

void CTouchDispatcher::keyToForm(int eventId) {
    if (!CForm::m_FormVector.empty() && CForm::m_FormVector.front()) {
        UIEventParam ev(eventId);
        CForm::m_FormVector.front()->SetEvent(&ev);
    } else {
        CCDirector::sharedDirector()->end();
    }
}

void CTouchDispatcher::keyBackClicked() {
    CCLog(" CTouchDispatcher::keyBackClicked ");
    keyToForm(UIEVT_KEY_BACK);
}

void CTouchDispatcher::keyMenuClicked() {
    CCLog(" CTouchDispatcher::keyMenuClicked ");
    keyToForm(UIEVT_KEY_MENU);
}
