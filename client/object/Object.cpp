#include "Object.h"

#include <vector>

#include "CCCommon.h"
#include "core/RenderObject.h"

KL_IMPLEMENT_VIRTUAL(tObject, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(CObject, &tObject::m_classtObject)

CObject::CObject() {}

CObject::~CObject() { SetRenderInterface(nullptr); }

void CObject::SetAlpha(const char& alpha) {
    m_nAlpha = (unsigned char)alpha;
    if (m_pRenderInterface) m_pRenderInterface->SetAlpha(alpha);
}

void CObject::SetRenderInterface(tEntityNode* node) {
    if (node == m_pRenderInterface) return;
    tEntityNode* old = m_pRenderInterface;
    m_pRenderInterface = node;
    if (old) old->Destroy();
}

cocos2d::ccColor3B colorToccc3(int rgb) {
    return cocos2d::ccc3((cocos2d::GLubyte)((rgb >> 16) & 0xFF), (cocos2d::GLubyte)((rgb >> 8) & 0xFF), (cocos2d::GLubyte)(rgb & 0xFF));
}

namespace {
std::vector<MsgTip>& Tips() {
    static std::vector<MsgTip> tips;
    return tips;
}
}  // namespace

void SendMsgTips(int kind, std::string text) {
    cocos2d::CCLog("tip (%d): %s", kind, text.c_str());
    std::vector<MsgTip>& tips = Tips();
    if (tips.size() >= 64) tips.erase(tips.begin());
    tips.push_back(MsgTip{kind, std::move(text)});
}

const std::vector<MsgTip>& RecentMsgTips() { return Tips(); }

void ClearRecentMsgTips() { Tips().clear(); }
