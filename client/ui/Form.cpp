#include "Form.h"

#include <algorithm>
#include <climits>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCSprite.h"
#include "CCTouch.h"
#include "CtrlDef.h"
#include "TouchDispatcher.h"
#include "uimanager/UIState.h"

USING_NS_CC;

std::vector<CForm*> CForm::m_FormVector;

// ---------------------------------------------------------------- z order bands

namespace {

// One band of z orders per form layer, in ascending order: a form shown later takes the next
// value of its layer's counter, so it lies above the forms of its layer shown before and below
// every form of a higher layer. Layers 7 and 8 sit above layer 65, inside the signed range.
struct Band {
    int layer;
    long long first;
};

const Band kBands[] = {
    {0, 0x0FFFFFFF},  {1, 0x1FFFFFFF},  {11, 0x21FFFFFF}, {2, 0x2FFFFFFF},  {21, 0x31FFFFFF},
    {3, 0x3FFFFFFF},  {31, 0x41FFFFFF}, {4, 0x4FFFFFFF},  {41, 0x51FFFFFF}, {5, 0x5FFFFFFF},
    {51, 0x61FFFFFF}, {6, 0x6FFFFFFF},  {61, 0x71FFFFFF}, {62, 0x72FFFFFF}, {63, 0x73FFFFFF},
    {64, 0x74FFFFFF}, {65, 0x75FFFFFF}, {7, 0x77FFFFFF},  {8, 0x7BFFFFFF},
};
const int kBandCount = sizeof(kBands) / sizeof(kBands[0]);

long long s_counters[kBandCount];
bool s_countersReady = false;

int BandOf(int layer) {
    for (int i = 0; i < kBandCount; ++i)
        if (kBands[i].layer == layer) return i;
    return 0;  // any other layer shares layer 0's counter
}

long long BandLast(int band) {
    return band + 1 < kBandCount ? kBands[band + 1].first - 1 : (long long)INT_MAX;
}

long long& Counter(int band) {
    if (!s_countersReady) {
        for (int i = 0; i < kBandCount; ++i) s_counters[i] = kBands[i].first;
        s_countersReady = true;
    }
    return s_counters[band];
}

}  // namespace

int CForm::FirstZOrder(int layer) {
    return (int)kBands[BandOf(layer)].first;
}

void CForm::SetLayerCounter(int layer, long long next) {
    int band = BandOf(layer);
    Counter(band) = std::max(kBands[band].first, std::min(next, BandLast(band) + 1));
}

void CForm::TakeLayerZOrder() {
    CCNode* parent = getParent();
    if (!parent) return;
    int band = BandOf(m_Layer);
    long long& next = Counter(band);
    if (next > BandLast(band)) {
        // The band is used up: number the layer's placed forms again from its start, keeping
        // their order, and go on after them.
        std::vector<CForm*> placed;
        for (CForm* f : m_FormVector)
            if (f && f != this && f->getParent() && BandOf(f->m_Layer) == band) placed.push_back(f);
        std::stable_sort(placed.begin(), placed.end(),
                         [](CForm* a, CForm* b) { return a->getZOrder() < b->getZOrder(); });
        next = kBands[band].first;
        for (CForm* f : placed) f->getParent()->reorderChild(f, (int)next++);
        CCLog("form layer %d: z orders renumbered", m_Layer);
    }
    parent->reorderChild(this, (int)next++);
}

// ---------------------------------------------------------------- life

CForm::CForm() {
    m_FormVector.push_back(this);
    TouchDispatcher();
}

CForm::~CForm() {
    auto it = std::find(m_FormVector.begin(), m_FormVector.end(), this);
    if (it != m_FormVector.end()) m_FormVector.erase(it);
}

bool CForm::compareZ(CForm* a, CForm* b) {
    return a->getZOrder() > b->getZOrder();
}

void CForm::Init(CState* state) {
    m_State = state;
    if (state) state->m_pForm = this;
    UIEventParam ev(UIEVT_FORM_INIT);
    SetEvent(&ev);
}

void CForm::Release(void*) {
    CUIObject::Release();
    m_State = nullptr;
}

void CForm::Release() {
    m_State = nullptr;
}

bool CForm::IsSyncLoadForm() {
    return m_State ? m_State->IsSyncLoadForm() != 0 : true;
}

void CForm::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    setContentSize(win);
    m_Layer = def.m_Attr.layer;
    m_BackPic = CreateUIPicSprite(def.m_Attr.pic.c_str());
    if (m_BackPic) {
        m_BackPic->setContentSize(win);
        m_BackPic->setAnchorPoint(CCPoint(0, 0));
        addChild(m_BackPic);
    }
}

void CForm::CreateEnd(CUIObject*, CCtrlDef&) {
    TakeLayerZOrder();
}

void CForm::OnSetVisibled(bool visible) {
    if (visible) {
        if (m_BackPic) m_BackPic->setVisible(true);
        setVisible(true);
        TakeLayerZOrder();
    } else if (m_BackPic) {
        m_BackPic->setVisible(false);
    }
}

// ---------------------------------------------------------------- events and touches

void CForm::SetEvent(UIEventEx* event) {
    if (!event) return;
    // The screen may drop its form while it handles the event.
    retain();
    int id = event->getEventID();
    if (id == UIEVT_TOUCH_UP_OUT || id == UIEVT_LONG_TOUCH_END) {
        CCTouch* touch = static_cast<CCTouch*>(event->getPointer());
        CUIObject* target = GetCtrlByTouch(touch);
        if (target) {
            UIEventParamPointer drop(UIEVT_DROP, touch);
            target->SetEvent(&drop);
        } else if (m_State) {
            UIEventParamPointer up(UIEVT_TOUCH_UP_NO_CTRL, touch);
            m_State->ProcessEvent(&up);
        }
    }
    if (m_State) m_State->ProcessEvent(event);
    release();
}

bool CForm::ccTouchBegan(CCTouch* touch, CCEvent*) {
    UIEventParamPointer ev(UIEVT_TOUCH_BEGAN, touch);
    SetEvent(&ev);
    return false;
}

CUIObject* CForm::GetCtrlByTouch(CCTouch* touch) {
    std::stable_sort(m_FormVector.begin(), m_FormVector.end(), compareZ);
    // A form may go while a control answers; walk a copy.
    std::vector<CForm*> forms = m_FormVector;
    for (CForm* form : forms) {
        if (!form) continue;
        CUIObject* c = form->GetTouchCtrl(touch);
        if (c && c != form && c->m_bSwallow && c->m_bEnableDrag) return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the screen's interface

bool CForm::Visible() {
    for (CUIObject* child : m_vecChildren)
        if (child && child->isVisible()) return true;
    return false;
}

void CForm::SetVisible(bool visible) {
    OnSetAllVisibled(visible);
}

void CForm::SetCtrlAttribute(std::string name, CTRL_ATTRIB attrib, SParam value) {
    OnSetCtrlAttribute(name, attrib, value);
}

SParam CForm::GetCtrlAttribute(std::string name, CTRL_ATTRIB attrib) {
    return OnGetCtrlAttribute(name, attrib);
}

CCPoint CForm::convertToWorldSpace(std::string name, CCPoint& pt) {
    return OnconvertToWorldSpace(name, pt);
}

CCPoint CForm::convertToNodeSpace(std::string name, CCPoint& pt) {
    return OnconvertToNodeSpace(name, pt);
}

CCPoint CForm::convertDialogSpaceToWorldSpace(CCPoint pt) {
    if (m_vecChildren.empty() || !m_vecChildren[0]) return CCPoint(0, 0);
    return m_vecChildren[0]->CCNode::convertToWorldSpace(pt);
}

void CForm::SetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value) {
    OnSetCtrlAttributeEX(path, attrib, value);
}

SParam CForm::GetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib) {
    return OnGetCtrlAttributeEX(path, attrib);
}

CCPoint CForm::convertToWorldSpaceEX(std::vector<std::string>& path, CCPoint& pt) {
    return OnconvertToWorldSpaceEX(path, pt);
}

CCPoint CForm::convertToNodeSpaceEX(std::vector<std::string>& path, CCPoint& pt) {
    return OnconvertToNodeSpaceEX(path, pt);
}
