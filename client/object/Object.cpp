#include "Object.h"

#include <sys/time.h>

#include <vector>

#include "CCCommon.h"
#include "ObjectManager.h"
#include "core/GameProcedure.h"
#include "core/RenderObject.h"
#include "screens/notice/UpNoticeState.h"
#include "uimanager/ClientNotice.h"
#include "world/WorldManager.h"

KL_IMPLEMENT_VIRTUAL(tObject, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(CObject, &tObject::m_classtObject)

CObject::CObject() {
    timeval now;
    gettimeofday(&now, nullptr);
    m_uCreateTime = (unsigned int)((unsigned long long)now.tv_sec * 1000 + now.tv_usec / 1000);
}

CObject::~CObject() { SetRenderInterface(nullptr); }

void CObject::Initial(void* record) {
    if (record) {
        const float* reals = reinterpret_cast<const float*>(static_cast<const char*>(record) + 4);
        SetPosition(fVector3(reals[0], reals[1], reals[2]));
        SetRotation(fVector3(reals[3], reals[4], reals[5]));
    }
    m_nLogicCount = -1;
}

void CObject::Enable(unsigned int flags) {
    m_uEnableFlags |= flags;
    if (!m_pRenderInterface) return;
    if (flags == OSF_VISIABLE) m_pRenderInterface->SetVisible(true);
    else if (flags == OSF_RAY_QUERY) m_pRenderInterface->SetRayQuery(true);
    else if (flags == 0) {
        m_pRenderInterface->SetVisible(false);
        m_pRenderInterface->SetRayQuery(false);
    }
}

void CObject::Disalbe(unsigned int flags) {
    m_uEnableFlags &= ~flags;
    if (flags == OSF_RAY_QUERY) {
        if (m_pRenderInterface) m_pRenderInterface->SetRayQuery(false);
    } else if (flags == OSF_VISIABLE) {
        if (m_pRenderInterface) m_pRenderInterface->SetVisible(false);
        CObjectManager* objects = CObjectManager::s_pMe;
        if (objects && objects->GetMainTarget() == this) objects->SetMainTarget(-1, 0);
    }
}

void CObject::Destroy() {
    Release();
    if (CObjectManager::s_pMe) CObjectManager::s_pMe->DestroyObject(this);
    else delete this;
}

bool CObject::PushCommand(const SCommand_Object* cmd) {
    OnCommand(cmd);
    return true;
}

bool CObject::IsSpecialObject(std::string& text) {
    CObjectManager* objects = CObjectManager::s_pMe;
    if (!objects) return false;
    if ((const void*)objects->GetMySelf() == (const void*)this) {
        text = "player";
        return true;
    }
    if (objects->GetMainTarget() == this) {
        text = "target";
        return true;
    }
    return false;
}

bool CObject::FillMouseCommand_Left(SCommand_Mouse*, tActionItem*) { return true; }
bool CObject::FillMouseCommand_Right(SCommand_Mouse*, tActionItem*) { return true; }

void CObject::Tick_CheckAlive() {
    for (tNode* child : m_ChildBuf)
        if (CObject* object = dynamic_cast<CObject*>(child)) object->Tick_CheckAlive();
}

void CObject::SetPosition(const fVector3& pos) {
    m_fvPosition = pos;
    CGameProcedure::m_bWaitNeedFreshMinimap = true;
    if (m_pRenderInterface)
        m_pRenderInterface->SetPosition(fVector3(pos.x, (float)CWorldManager::m_nCurMapHeightPix - pos.y, pos.z));
}

void CObject::SetRotation(const fVector3& rotation) {
    m_fvRotation = rotation;
    CGameProcedure::m_bNeedFreshMinimap = true;
    if (m_pRenderInterface) m_pRenderInterface->SetOrientation(rotation);
}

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
    cocos2d::CCLog("tip (%d)", kind);
    std::vector<MsgTip>& tips = Tips();
    if (tips.size() >= 64) tips.erase(tips.begin());
    tips.push_back(MsgTip{kind, text});
    // Type 2 floats up as a tip; 1, 4 and 256 are shown as client notices (their chat line comes
    // with the chat screens).
    if (kind == 2)
        UpNoticeState()->AddNoticeMsg(text);
    else if (kind == 1 || kind == 4 || kind == 256)
        ShowClientNotice(text);
}

const std::vector<MsgTip>& RecentMsgTips() { return Tips(); }

void ClearRecentMsgTips() { Tips().clear(); }
