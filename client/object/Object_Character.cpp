#include "Object_Character.h"

#include <cmath>
#include <cstdlib>

#include "CCCommon.h"
#include "ObjectManager.h"
#include "Object_NameHelpers.h"
#include "Object_PlayerMySelf.h"
#include "core/EventSystem.h"
#include "core/GameProcedure.h"
#include "CCSprite.h"
#include "core/RFObj_Actor.h"
#include "core/RenderSystem.h"
#include "core/TimeSystem.h"
#include "ui/DefCtrlMgr.h"
#include "ui/UIObject.h"
#include "uimanager/UIObjectManager.h"
#include "uimanager/UIState.h"
#include "world/WorldManager.h"

KL_IMPLEMENT_DYNAMIC(CObject_Character, &CObject_Dynamic::m_classCObject_Dynamic)

namespace {

const int kMiniMapState = 45;

unsigned int TimeNow() {
    return CGameProcedure::s_pTimeSystem ? CGameProcedure::s_pTimeSystem->GetTimeNow() : 0;
}

}  // namespace

float abs_new(float v) { return v < 0 ? -v : v; }

CObject_Character::CObject_Character() { m_uCharCreateTime = TimeNow(); }

CObject_Character::~CObject_Character() {
    RemoveTalkBubble();
    LeaveTile();
    CleanupLogicCommandList();
    DeleteObjectCommand(m_pCurrentLogicCommand);
    m_pCurrentLogicCommand = nullptr;
    DeleteObjectCommand(m_pCurrentAttackCmd);
    m_pCurrentAttackCmd = nullptr;
    if (CUIObjectManager* ui = UIManager())
        ui->SetEvent(kMiniMapState, "RemoveMiniMapObj", SParam(m_nNpcType), SParam(GetServerID()));
}

bool CObject_Character::IsMySelf() const {
    return CObjectManager::s_pMe && (const void*)CObjectManager::s_pMe->GetMySelf() == (const void*)this;
}

void CObject_Character::Initial(void* record) {
    if (CUIObjectManager* ui = UIManager())
        ui->SetEvent(kMiniMapState, "AddMiniMapObj", SParam(m_nNpcType), SParam(GetServerID()));
    CObject_Phy::Initial(record);
    CreateRenderInterface();
    m_bFlag2 = false;
    m_uFightStateTime = 0;
    SetCurrentLogicCommand(nullptr);
    m_fLogicSpeed = 1.0f;
    Enable(OSF_VISIABLE);
    Disalbe(2);
    m_bFlag1 = false;
    UpdateCharRace();
    UpdateCharModel();
    UpdateMountModel();
    if (record) Start_Idle();
}

void CObject_Character::Tick() {
    if (m_pRenderInterface) m_pRenderInterface->Logic();
    ProcessLogicCommand();
    const float frame = CGameProcedure::s_pTimeSystem ? CGameProcedure::s_pTimeSystem->GetDeltaTime() : 0.0f;
    const unsigned int plain = frame > 0 ? (unsigned int)frame : 0;
    if (!m_bCharacterLogicStopped) {
        const unsigned int dt = (unsigned int)((float)plain * m_fLogicSpeed);
        bool alive = false;
        switch (m_nCharacterLogic) {
            case CHARACTER_LOGIC_IDLE: alive = Tick_Idle(dt); break;
            case CHARACTER_LOGIC_ACTION: alive = Tick_Action(dt); break;
            case CHARACTER_LOGIC_MOVE: alive = Tick_Move(dt); break;
            case CHARACTER_LOGIC_MAGIC_CHARGE: alive = Tick_MagicCharge(dt); break;
            case CHARACTER_LOGIC_MAGIC_CHANNEL: alive = Tick_MagicChannel(dt); break;
            case CHARACTER_LOGIC_MAGIC_SEND: alive = Tick_MagicSend(dt); break;
            case CHARACTER_LOGIC_ABILITY: alive = Tick_Ability(dt); break;
            case CHARACTER_LOGIC_DEAD: alive = Tick_Dead(dt); break;
            case CHARACTER_LOGIC_STALL: alive = Tick_Stall(dt); break;
            case CHARACTER_LOGIC_ATTACK: alive = Tick_Attack(dt); break;
            case CHARACTER_LOGIC_PRACTICE_SIT: alive = Tick_Practice_Sit(dt); break;
            default: alive = false; break;
        }
        if (!alive) Start_Idle();
    }
    if (IsMySelf() && CGameProcedure::s_pGfxSystem) CGameProcedure::s_pGfxSystem->Camera_SetLookAt(m_fvFootPosition);
    Tick_UpdateInfoBoard();
    Tick_UpdateEffect();
    Update_LogicEvent();
    Tick_Skill();
    Tick_BloodNum();
    TickHeadTip();
    if (m_uFightStateTime != 0) m_uFightStateTime = m_uFightStateTime > plain ? m_uFightStateTime - plain : 0;
    TickTalkBubble(frame);
}

// ---------------------------------------------------------------- talk bubble

namespace {
const float kBubbleRise = 100.0f;
const int kBubbleLife = 8000;
enum { ATTR_X = 0, ATTR_Y = 1, ATTR_CX = 2, ATTR_CY = 3, ATTR_APPEND_TEXT = 16, ATTR_VISIBLE = 27 };

void SetBubble(CUIObject* bubble, const char* path, int attrib, SParam value) {
    bubble->OnSetCtrlAttribute(path, (CTRL_ATTRIB)attrib, value);
}

float SizeOr(SParam value, float margin) {
    return value.GetType() == SPARAM_FLOAT ? value.GetFloat() + margin : margin;
}
}  // namespace

void CObject_Character::RemoveTalkBubble() {
    if (!m_pTalkBubble) return;
    cocos2d::CCNode* bubble = m_pTalkBubble;
    m_pTalkBubble = nullptr;
    if (bubble->getParent()) bubble->removeFromParentAndCleanup(true);
    bubble->release();
}

void CObject_Character::Talk(std::string text) {
    RemoveTalkBubble();
    CUIObject* bubble = CDefCtrlMgr::sharedDefCtrlMgr()->GetCtrl("paopao");
    if (!bubble) return;
    bubble->retain();
    m_pTalkBubble = bubble;
    m_nTalkAge = 0;
    CRenderSystem::AddSenceChild(SENCELAYER_BEYOND, bubble);
    SetBubble(bubble, "content", ATTR_CX, SParam(0.0f));
    SetBubble(bubble, "content", ATTR_CY, SParam(0.0f));
    std::vector<CTextLable> labels;
    CUIState::FormatString(SParam(text), labels);
    SetBubble(bubble, "content", ATTR_APPEND_TEXT, SParam(CUIState::FormatString(labels)));
    const float width = SizeOr(bubble->OnGetCtrlAttribute("content", (CTRL_ATTRIB)ATTR_CX), 10.0f);
    const float height = SizeOr(bubble->OnGetCtrlAttribute("content", (CTRL_ATTRIB)ATTR_CY), 20.0f);
    bubble->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.0f));
    SetBubble(bubble, "", ATTR_CX, SParam(width));
    SetBubble(bubble, "", ATTR_CY, SParam(height));
    const fVector3 at = GetOpenGLPosition();
    SetBubble(bubble, "", ATTR_X, SParam(at.x));
    SetBubble(bubble, "", ATTR_Y, SParam(at.y + GetModelHigh()));
    SetBubble(bubble, "", ATTR_VISIBLE, SParam(true));
    SetBubble(bubble, "content", ATTR_VISIBLE, SParam(true));
    SetBubble(bubble, "content", ATTR_X, SParam(5.0f));
    SetBubble(bubble, "content", ATTR_Y, SParam(10.0f));
}

void CObject_Character::TickTalkBubble(float frameMs) {
    if (!m_pTalkBubble) return;
    CUIObject* bubble = static_cast<CUIObject*>(m_pTalkBubble);
    const fVector3 at = GetOpenGLPosition();
    SetBubble(bubble, "", ATTR_X, SParam(at.x));
    SetBubble(bubble, "", ATTR_Y, SParam(at.y + kBubbleRise));
    m_nTalkAge = (int)((float)m_nTalkAge + (frameMs > 0 ? frameMs : 0.0f));
    if (m_nTalkAge >= kBubbleLife) RemoveTalkBubble();
}

void CObject_Character::Release() {
    DeleteObjectCommand(m_pCurrentLogicCommand);
    m_pCurrentLogicCommand = nullptr;
    DeleteObjectCommand(m_pCurrentAttackCmd);
    m_pCurrentAttackCmd = nullptr;
    CleanupLogicCommandList();
    m_uStateWord = 0;
    ReleaseRenderInterface();
    ReleaseMountRenderInterface();
    Disalbe(OSF_RAY_QUERY);
    m_nMountModelID = -1;
    m_nActorID = -1;
    m_uFightStateTime = 0;
    tNode::Release();
}

void CObject_Character::ReleaseRenderInterface() { CObject_Map::ReleaseRenderInterface(); }

void CObject_Character::CreateRenderInterface() {
    if (!m_pRenderInterface) return;
    SetPosition(m_fvPosition);
    Enable(OSF_VISIABLE);
    const unsigned long id = (unsigned long)(unsigned int)m_ID;
    m_pRenderInterface->SetAnimationEndEvent(&CObject_Character::_OnAnimationEnd, id);
    m_pRenderInterface->SetAnimationCanBreakEvent(&CObject_Character::_OnAnimationCanBreak, id);
    m_pRenderInterface->SetAnimationHitEvent(&CObject_Character::_OnAnimationHit, id);
    m_pRenderInterface->SetAnimationShakeEvent(&CObject_Character::_OnAnimationShakeEvent, id);
}

namespace {
CObject_Character* CharacterById(unsigned long id) {
    if (!CObjectManager::s_pMe) return nullptr;
    return dynamic_cast<CObject_Character*>(CObjectManager::s_pMe->FindObject((long long)(int)(unsigned int)id));
}
}  // namespace

bool CObject_Character::_OnAnimationEnd(const char* name, unsigned long id) {
    CObject_Character* c = CharacterById(id);
    return c ? c->OnAnimationEnd(name) : false;
}
bool CObject_Character::_OnAnimationCanBreak(const char* name, unsigned long id) {
    CObject_Character* c = CharacterById(id);
    return c ? c->OnAnimationCanBreak(name) : false;
}
bool CObject_Character::_OnAnimationHit(const char* name, unsigned long id) {
    CObject_Character* c = CharacterById(id);
    return c ? c->OnAnimationHit(name) : false;
}
bool CObject_Character::_OnAnimationShakeEvent(const char* name, unsigned long id) {
    CObject_Character* c = CharacterById(id);
    return c ? c->OnAnimationShakeEvent(name) : false;
}

bool CObject_Character::OnAnimationEnd(const char*) {
    FreshAnimation();
    return true;
}

bool CObject_Character::OnAnimationCanBreak(const char*) {
    if (m_nCharacterLogic == CHARACTER_LOGIC_MAGIC_SEND) m_bMagicCanBreak = true;
    return true;
}

bool CObject_Character::OnAnimationHit(const char*) {
    if (m_nCharacterLogic == CHARACTER_LOGIC_MAGIC_SEND) m_bMagicHit = true;
    return true;
}

bool CObject_Character::OnAnimationShakeEvent(const char*) {
    if (CGameProcedure::s_pGfxSystem) CGameProcedure::s_pGfxSystem->Camera_VibrateOneTime();
    return true;
}

void CObject_Character::UpdateBody(int action, int dir, cocos2d::SEL_CallFuncND, void*, bool, int, int) {
    m_nBodyAction = action;
    if (dir >= 0 && dir <= 7) m_nDir = dir;
}

void CObject_Character::UpdateCharModel() {
    if (GetActorID() != -1) return;
    SetPosition(m_fvPosition);
    SetFaceDir(0, GetFaceDir());
    Enable(IsEnable(OSF_VISIABLE) ? 1 : 0);
    Disalbe(IsEnable(2) ? 1 : 0);
    UpdateBuffEffect();
    FreshAnimation();
}

void CObject_Character::UpdateMountModel() {
    if (m_nMountModelID == -1) return;
    m_nMountModelID = -1;
    ReleaseMountRenderInterface();
    SetPosition(m_fvPosition);
    SetFaceDir(0, GetFaceDir());
    if (m_nCharacterLogic == CHARACTER_LOGIC_MOVE || m_nCharacterLogic == CHARACTER_LOGIC_DEAD) FreshAnimation();
    else Start_Idle();
}

// ---------------------------------------------------------------- position and tiles

void CObject_Character::EnterTile() {
    MapTile* tile = CWorldManager::GetMapTile((int)m_fvPosition.x, (int)m_fvPosition.y);
    if (!tile) return;
    m_nTileKind = m_nNpcType;
    if (m_nTileKind == 0 || m_nTileKind == 14) tile->AddPlayer(m_ID);
    else if (m_nTileKind == 3) tile->AddItem(m_ID);
    else tile->AddNPC(m_ID);
    m_fTileX = m_fvPosition.x;
    m_fTileY = m_fvPosition.y;
    m_bOnTile = true;
}

void CObject_Character::LeaveTile() {
    if (!m_bOnTile) return;
    m_bOnTile = false;
    MapTile* tile = CWorldManager::GetMapTile((int)m_fTileX, (int)m_fTileY);
    if (!tile) return;
    if (m_nTileKind == 0 || m_nTileKind == 14) tile->RemovePlayer(m_ID);
    else if (m_nTileKind == 3) tile->RemoveItem(m_ID);
    else tile->RemoveNPC(m_ID);
}

void CObject_Character::PlaceAt(const fVector3& pos) {
    const MapTile* before = m_bOnTile ? CWorldManager::GetMapTile((int)m_fTileX, (int)m_fTileY) : nullptr;
    const MapTile* after = CWorldManager::GetMapTile((int)pos.x, (int)pos.y);
    const bool retile = !m_bOnTile || before != after || m_nTileKind != m_nNpcType;
    if (retile) LeaveTile();
    CObject_Map::SetPosition(pos);
    if (retile) EnterTile();
}

void CObject_Character::SetPosition(const fVector3& pos) {
    const float tx = pos.x / 36.0f, ty = pos.y / 24.0f;
    const bool moved = pos.x != m_fvPosition.x || pos.y != m_fvPosition.y || pos.z != m_fvPosition.z;
    if (tx > 0 && ty > 0 && moved && m_nNpcType != 3) {
        if (CUIObjectManager* ui = UIManager())
            ui->SetEvent(kMiniMapState, "MiniMapObjMove", SParam(m_nNpcType), SParam(GetServerID()), SParam(tx),
                         SParam(ty));
    }
    Tick_UpdateInfoBoard();
    PlaceAt(pos);
}

void CObject_Character::SetMapPosition(const fVector2& pos) { SetPosition(fVector3(pos.x, pos.y, 0)); }

void CObject_Character::SetFaceDir(int action, float faceDir) {
    if (action == BODY_WALK && IsOnRideStatus()) action = BODY_RUN;
    const int sector = GetFaceDirQuadrant(faceDir);
    if (GetFaceDirQuadrant(GetFaceDir()) != sector || action != m_nBodyAction)
        UpdateBody(action, sector, nullptr, nullptr, false, 1, 0);
    CObject::SetFaceDir(faceDir);
}

void CObject_Character::SetActorID(int value) {
    SetCharModelEffectID((int)((unsigned int)value >> 16));
    m_nActorID = value & 0xFFFF;
}

void CObject_Character::SetSpeed(int serverSpeed) {
    int speed = serverSpeed;
    if (m_nNpcType != 0 && m_nNpcType != 14 && !g_IsPersonMonster(m_nTemplateID)) speed /= 2;
    m_nMoveSpeed = ServerToClientSpeed(speed);
}

int CObject_Character::GetFaceSpeed() {
    const int dir = GetDirINT();
    if (dir == 1 || dir == 3 || dir == 5 || dir == 7) return m_nMoveSpeed;
    return (int)((float)m_nMoveSpeed / 1.41f);
}

unsigned int CObject_Character::CalcIdleRandInterval() {
    const int interval = GetIdleInterval();
    if (interval == -1) return (unsigned int)-1;
    return (unsigned int)((long long)interval * (64 - (std::rand() % 16)) / 64);
}

void CObject_Character::NotifyPhyEvent(PHY_EVENT_ID id, void*) {
    if (id != 0 || !m_bPhyEvent) return;
    m_bPhyEvent = false;
    FreshAnimation();
    PhyEnable(false);
    UnRegisterPhyEvent(PE_NONE);
}

float CObject_Character::GetModelHigh() {
    CRFObj_Actor* actor = dynamic_cast<CRFObj_Actor*>(m_pRenderInterface);
    cocos2d::CCSprite* sprite = actor ? actor->GetBodySprite() : nullptr;
    if (!sprite) return 0;
    const float h = sprite->getTextureRect().size.height, H = sprite->getContentSize().height;
    const float y = sprite->getOffsetPosition().y;
    return h > 1 && H > 1 ? h - (H * 0.5f - y) : 0;
}

float CObject_Character::GetModelWith() {
    CRFObj_Actor* actor = dynamic_cast<CRFObj_Actor*>(m_pRenderInterface);
    cocos2d::CCSprite* sprite = actor ? actor->GetBodySprite() : nullptr;
    if (!sprite) return 0;
    const float w = sprite->getTextureRect().size.width, W = sprite->getContentSize().width;
    const float x = sprite->getOffsetPosition().x;
    return w > 1 && W > 1 ? w - (W * 0.5f - x) : 0;
}

bool CObject_Character::SendAttackCommand(int target, int skill, int a, int b, int c, DamageMap*, bool) {
    SCommand_Object cmd;
    cmd.m_wID = OC_ATTACK;
    cmd.SetInt(0, 500);
    cmd.SetInt(1, 0);
    cmd.SetInt(2, target);
    cmd.SetInt(3, skill);
    cmd.SetInt(4, a);
    cmd.SetInt(5, b);
    cmd.SetInt(6, c);
    cmd.m_nTrail = 1;
    PushCommand(&cmd);
    return true;
}

bool CObject_Character::SendAttackCommand(long long target, int skill, int a, int b, int c, DamageMap* damage,
                                          bool flag) {
    return SendAttackCommand((int)(unsigned int)(target & 0xFFFFFFFFLL), skill, a, b, c, damage, flag);
}

std::string CObject_Character::GetDebugDesc() {
    std::string text;
    for (const std::string& line : m_DebugLines) text += line + "\n";
    return text;
}

// ---------------------------------------------------------------- animation names

namespace {
const char* const kStems[9] = {"idle", "run", "attack", "magic", "dead_up", "sit", "", "beattack", "walk"};
const char* const kDirSuffix[8] = {"_up", "_right_up", "_right", "_right_down", "_down", "_right_down", "_right",
                                   "_right_up"};

const char* NameOf(int action, int dir) {
    // Built once: every stem with every suffix.
    static std::string names[9][9];
    static bool built = false;
    if (!built) {
        for (int a = 0; a < 9; ++a) {
            for (int d = 0; d < 8; ++d) names[a][d] = std::string(kStems[a]) + kDirSuffix[d];
            names[a][8] = std::string(kStems[a]) + "_down";
        }
        built = true;
    }
    return names[action][dir >= 0 && dir <= 7 ? dir : 8].c_str();
}
}  // namespace

const char* CObject_Character::GetFaceActorName(int action, int dir) {
    switch (action) {
        case 4: return "dead_up";
        case 5: return "sit";
        case 0: case 1: case 2: case 3: case 7: case 8: return NameOf(action, dir);
        default: return "idle_down";
    }
}

const char* CObject_Character::GetNPCFaceActorName(int action, int dir) {
    if (action < 0 || action > 5) return "idle_down";
    return GetFaceActorName(action, dir);
}

int CObject_Character::GetActorTimes(int action) { return action == 2 || action == 3 || action == 4 ? 1 : -1; }

bool CObject_Character::GetActorReturnFlag(int action) { return action == 2 || action == 3; }

bool CObject_Character::GetNPCActorFlipX(int dir, int action) { return dir >= 5 && dir <= 7 && action != 4; }

const char* CObject_Character::GetNPCActorPath(int kind, const char* folder) { return kind == 5 ? "Player" : folder; }

int CObject_Character::HumanActorColumn(int action) {
    // default, run, attack, magic, dead, be attacked, walk
    int k = 0;
    switch (action) {
        case 1: k = 1; break;
        case 2: k = 2; break;
        case 3: k = 3; break;
        case 4: k = 4; break;
        case 7: k = 5; break;
        case 8: k = 6; break;
        default: k = 0; break;
    }
    return 6 + 3 * k;
}

int CObject_Character::NPCActorColumn(int action) {
    // default, run, attack, magic, dead
    const int k = action >= 1 && action <= 4 ? action : 0;
    return 5 + 3 * k;
}
