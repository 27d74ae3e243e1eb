// The command logic of characters: routing pushed commands, the queue of logic commands, the
// logic states with their ticks, and the walk along a path.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "CCCommon.h"
#include "ObjectManager.h"
#include "Object_Character.h"
#include "Object_PlayerMySelf.h"
#include "GameClock.h"
#include "SpecialSound.h"
#include "core/EventSystem.h"
#include "core/GameProcedure.h"
#include "core/TimeSystem.h"
#include "screens/hud/RoleTargetState.h"
#include "uimanager/UIObjectManager.h"
#include "world/ModTown.h"
#include "world/WorldManager.h"

namespace {

const int kNpcDialogState = 10;
const int kFlyButtonState = 202;
const unsigned int kPracticeWindow = 60001;
const unsigned int kMagicSendLimit = 5001;
const int GE_LOGIC_STOPPED = 102;
const int GE_CAST_PROGRESS = 103;

unsigned int TimeNow() {
    return CGameProcedure::s_pTimeSystem ? CGameProcedure::s_pTimeSystem->GetTimeNow() : 0;
}

float FrameTime() {
    return CGameProcedure::s_pTimeSystem ? CGameProcedure::s_pTimeSystem->GetDeltaTime() : 0.0f;
}

void PushGameEvent(int id) {
    if (CGameProcedure::s_pEventSystem) CGameProcedure::s_pEventSystem->PushEvent((GAME_EVENT_ID)id);
}

void PushGameEvent(int id, int value) {
    if (CGameProcedure::s_pEventSystem) CGameProcedure::s_pEventSystem->PushEvent((GAME_EVENT_ID)id, value);
}

// The own player's casting bar; a total of 0 shows nothing rather than dividing.
void PushProgress(unsigned int part, unsigned int total) {
    if (total == 0 || !CGameProcedure::s_pEventSystem) return;
    CGameProcedure::s_pEventSystem->PushEvent((GAME_EVENT_ID)GE_CAST_PROGRESS, (float)part / (float)total);
}

bool IsStop(unsigned short id) { return id == OC_STOP_ACTION || id == OC_STOP_MOVE || id == OC_STOP_SIT; }

bool IsLogic(unsigned short id) {
    switch (id) {
        case OC_DEATH: case OC_ACTION: case OC_MOVE: case OC_MAGIC_SEND: case OC_MAGIC_CHARGE:
        case OC_MAGIC_CHANNEL: case OC_ABILITY: case OC_ATTACK: case OC_SIT:
            return true;
        default:
            return false;
    }
}

float Distance(float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// ---------------------------------------------------------------- routing

bool CObject_Character::PushCommand(const SCommand_Object* cmd) {
    if (!cmd) return false;
    const unsigned short id = cmd->m_wID;
    if (IsStop(id)) {
        if (id == OC_STOP_SIT) return true;
        CObjectCommand* made = NewObjectCommand(cmd);
        CObjectCommand_StopLogic* stop = dynamic_cast<CObjectCommand_StopLogic*>(made);
        if (!stop) {
            DeleteObjectCommand(made);
            return true;
        }
        CObjectCommand_Logic* target = nullptr;
        if (m_pCurrentLogicCommand && m_pCurrentLogicCommand->GetLogicCount() == stop->GetLogicCount())
            target = m_pCurrentLogicCommand;
        for (auto it = m_listLogicCommand.begin(); !target && it != m_listLogicCommand.end(); ++it)
            if ((*it)->GetLogicCount() == stop->GetLogicCount()) target = *it;
        const bool stopMove = stop->GetCommandType() == OBJECT_COMMAND_STOP_MOVE;
        if (target) {
            target->Modify(stop);
            if (stopMove && stop->GetLogicCount() == m_nCurLogicID) CheckMoveStop();
        } else if (stopMove && stop->GetLogicCount() == m_nLastMoveID &&
                   (m_nCharacterLogic != CHARACTER_LOGIC_MOVE || m_bCharacterLogicStopped)) {
            const WORLD_POS at = static_cast<CObjectCommand_StopMove*>(stop)->GetEndPos();
            if (Distance(m_fvPosition.x, m_fvPosition.y, at.m_fX, at.m_fZ) > 2.0f)
                SetMapPosition(fVector2(at.m_fX, at.m_fZ));
        }
        DeleteObjectCommand(stop);
        return true;
    }
    if (id == 18) return true;
    if (id == OC_MAGIC_TIME) {
        if (cmd->GetInt(0) != m_nCurLogicID || m_bCharacterLogicStopped) return true;
        const int v = cmd->GetInt(1);
        unsigned int* time = m_nCharacterLogic == CHARACTER_LOGIC_MAGIC_CHANNEL ? &m_uChannelRemain
                             : m_nCharacterLogic == CHARACTER_LOGIC_MAGIC_CHARGE ? &m_uChargeElapsed
                                                                                 : nullptr;
        if (!time) return true;
        if (v >= 0) {
            *time = *time > (unsigned int)v ? *time - (unsigned int)v : 0;
        } else {
            unsigned int total = (unsigned int)-1;
            if (auto* channel = dynamic_cast<CObjectCommand_MagicChannel*>(m_pCurrentLogicCommand))
                total = channel->GetTotalTime();
            else if (auto* charge = dynamic_cast<CObjectCommand_MagicCharge*>(m_pCurrentLogicCommand))
                total = charge->GetTotalTime();
            const unsigned long long grown = (unsigned long long)*time + (unsigned long long)(-(long long)v);
            *time = grown > total ? total : (unsigned int)grown;
        }
        return true;
    }
    if (id == OC_MOVE && IsMySelf() && HasState(19)) return false;
    if (IsLogic(id)) {
        CObjectCommand_Logic* logic = dynamic_cast<CObjectCommand_Logic*>(NewObjectCommand(cmd));
        if (logic) {
            CObjectCommand_Logic* existing = nullptr;
            if (m_pCurrentLogicCommand && m_pCurrentLogicCommand->GetLogicCount() == logic->GetLogicCount())
                existing = m_pCurrentLogicCommand;
            for (auto it = m_listLogicCommand.begin(); !existing && it != m_listLogicCommand.end(); ++it)
                if ((*it)->GetLogicCount() == logic->GetLogicCount()) existing = *it;
            bool keep = false, stop = false;
            if (!existing || existing->GetCommandType() == OBJECT_COMMAND_MOVE) {
                keep = stop = true;
            } else if (existing->GetCommandType() == OBJECT_COMMAND_ATTACK) {
                if (IsCanBreakAttack() || logic->GetCommandType() == OBJECT_COMMAND_DEATH) {
                    keep = stop = true;
                } else if (IsMySelf() && logic->GetCommandType() == OBJECT_COMMAND_MOVE) {
                    keep = true;
                }
            }
            if (stop) CharacterLogic_Stop(false);
            if (keep) PushLogicCommand(logic);
            else DeleteObjectCommand(logic);
        }
        if (m_bCharacterLogicStopped) ProcessLogicCommand();
        return true;
    }
    DoCommand(cmd);
    return true;
}

int CObject_Character::DoCommand(const SCommand_Object* cmd) { return OnCommand(cmd); }

int CObject_Character::OnCommand(const SCommand_Object* cmd) {
    if (!cmd) return 2;
    switch (cmd->m_wID) {
        case 1:
            return 0;
        case 5:
            SetMapPosition(fVector2(cmd->GetFloat(0), cmd->GetFloat(1)));
            return 0;
        case 22: {
            const int first = cmd->GetInt(0);
            ChangeImpact(first & 0xFFFF, cmd->GetUInt(2), ((first >> 8) & 0xFF) != 0, false, true);
            return 0;
        }
        case 23:
            ChangeImpact(cmd->GetInt(0) & 0xFFFF, (unsigned int)-1, true, false, false);
            return 0;
        case 29:
            SetChatMoodAction("99;0");
            return 0;
        default:
            return 2;
    }
}

bool CObject_Character::IsLogicReady(int logicId) const {
    if (logicId < m_nCurLogicID) return true;
    if (logicId == m_nCurLogicID) return m_nCharacterLogic != CHARACTER_LOGIC_MAGIC_SEND || m_bMagicHit;
    return false;
}

// ---------------------------------------------------------------- the queue

void CObject_Character::PushLogicCommand(CObjectCommand_Logic* logic) {
    if (!logic) return;
    auto it = m_listLogicCommand.begin();
    while (it != m_listLogicCommand.end() && (*it)->GetLogicCount() <= logic->GetLogicCount()) ++it;
    m_listLogicCommand.insert(it, logic);
}

CObjectCommand_Logic* CObject_Character::NextLogicCommand() {
    if (m_listLogicCommand.empty()) return nullptr;
    CObjectCommand_Logic* logic = m_listLogicCommand.front();
    m_listLogicCommand.pop_front();
    return logic;
}

int CObject_Character::ProcessLogicCommand() {
    DoNextLogicCommand();
    return 1;
}

bool CObject_Character::DoNextLogicCommand() {
    if (m_pCurrentAttackCmd) {
        CObjectCommand_Logic* attack = m_pCurrentAttackCmd;
        if (IsCanBreakAttack()) {
            m_pCurrentAttackCmd = nullptr;
            if (!DoLogicCommand(attack)) DeleteObjectCommand(attack);
        }
    }
    if (m_listLogicCommand.empty()) return false;
    CObjectCommand_Logic* logic = m_listLogicCommand.front();
    if (logic->GetCommandType() != OBJECT_COMMAND_DEATH && !IsCanBreakAttack()) return false;
    m_listLogicCommand.pop_front();
    if (!DoLogicCommand(logic)) {
        // A command that is now current belongs to the character even when it refused to run.
        if (logic != m_pCurrentLogicCommand) DeleteObjectCommand(logic);
        return false;
    }
    return true;
}

bool CObject_Character::DoLogicCommand(CObjectCommand_Logic* logic) {
    if (!logic) return false;
    const bool dead = m_nCharacterLogic == CHARACTER_LOGIC_DEAD && !m_bCharacterLogicStopped;
    switch (logic->GetCommandType()) {
        case OBJECT_COMMAND_ACTION: return Start_Action(logic);
        case OBJECT_COMMAND_MOVE: return Start_Move(logic);
        case OBJECT_COMMAND_MAGIC_SEND:
            if (dead) return false;
            // The send runs on its own command, with fresh timers and flags.
            SetCurrentLogicCommand(logic);
            m_nCurLogicID = logic->GetLogicCount();
            m_uMagicSendTime = 0;
            m_bMagicHit = m_bMagicCanBreak = false;
            m_bAnimationEnd = false;
            m_nCharacterLogic = CHARACTER_LOGIC_MAGIC_SEND;
            m_bCharacterLogicStopped = false;
            return true;
        case OBJECT_COMMAND_MAGIC_CHARGE: {
            auto* charge = static_cast<CObjectCommand_MagicCharge*>(logic);
            if (dead || charge->GetTotalTime() == 0) return false;
            SetCurrentLogicCommand(logic);
            m_nCurLogicID = logic->GetLogicCount();
            m_uChargeElapsed = 0;
            m_nCharacterLogic = CHARACTER_LOGIC_MAGIC_CHARGE;
            m_bCharacterLogicStopped = false;
            return true;
        }
        case OBJECT_COMMAND_MAGIC_CHANNEL: {
            auto* channel = static_cast<CObjectCommand_MagicChannel*>(logic);
            if (dead || channel->GetTotalTime() == 0) return false;
            SetCurrentLogicCommand(logic);
            m_nCurLogicID = logic->GetLogicCount();
            m_uChannelRemain = channel->GetTotalTime();
            m_nCharacterLogic = CHARACTER_LOGIC_MAGIC_CHANNEL;
            m_bCharacterLogicStopped = false;
            return true;
        }
        case OBJECT_COMMAND_ABILITY: return Start_Ability(logic);
        case OBJECT_COMMAND_ATTACK: return Start_Attack(logic);
        case OBJECT_COMMAND_DEATH: return Start_Dead(logic);
        case OBJECT_COMMAND_SIT: return Start_Practice_Sit(logic);
        default: return false;
    }
}

void CObject_Character::SetCurrentLogicCommand(CObjectCommand_Logic* logic) {
    if (logic == m_pCurrentLogicCommand) return;
    DeleteObjectCommand(m_pCurrentLogicCommand);
    m_pCurrentLogicCommand = logic;
}

void CObject_Character::SetCurrentAttackCmd(CObjectCommand_Logic* logic) {
    if (logic == m_pCurrentAttackCmd) return;
    DeleteObjectCommand(m_pCurrentAttackCmd);
    m_pCurrentAttackCmd = logic;
}

void CObject_Character::CleanupLogicCommandList() {
    for (CObjectCommand_Logic* logic : m_listLogicCommand) DeleteObjectCommand(logic);
    m_listLogicCommand.clear();
}

void CObject_Character::CleanupLogicCommandListAndInit() {
    CleanupLogicCommandList();
    SetBreakAttack(true);
}

// ---------------------------------------------------------------- stopping

void CObject_Character::CharacterLogic_Stop(bool standUp) {
    CharacterLogic_OnStopped(standUp);
    SetCurrentLogicCommand(nullptr);
    SetBreakAttack(true);
}

void CObject_Character::CharacterLogic_OnStopped(bool standUp) {
    m_bCharacterLogicStopped = true;
    switch (m_nCharacterLogic) {
        case CHARACTER_LOGIC_ACTION: Start_Idle(); break;
        case CHARACTER_LOGIC_MOVE: End_Move(); break;
        case CHARACTER_LOGIC_DEAD:
            m_bCharacterLogicStopped = false;
            m_nCharacterLogic = CHARACTER_LOGIC_IDLE;
            break;
        case CHARACTER_LOGIC_ATTACK: End_Attack(); break;
        case CHARACTER_LOGIC_PRACTICE_SIT: StandUp(); break;
        default: break;
    }
    if (standUp) StandUp();
    PushGameEvent(GE_LOGIC_STOPPED);
}

void CObject_Character::OnMoveStop() {
    if (m_nCharacterLogic == CHARACTER_LOGIC_MOVE) CharacterLogic_Stop(true);
}

// ---------------------------------------------------------------- starts

bool CObject_Character::Start_Idle() {
    if (!m_bHoldAction) {
        if (m_listChatMood.empty())
            ChangeAction(IsFightState() ? ACTION_FIGHT_STAND : ACTION_STAND, m_fLogicSpeed, false);
        else
            PlayChatMoodAction();
    }
    m_uIdleInterval = CalcIdleRandInterval();
    m_uLastIdleTime = TimeNow();
    m_uPracticeCheck = TimeNow();
    m_bCharacterLogicStopped = false;
    m_nCharacterLogic = CHARACTER_LOGIC_IDLE;
    return true;
}

bool CObject_Character::Start_Action(CObjectCommand_Logic* logic) {
    auto* action = dynamic_cast<CObjectCommand_Action*>(logic);
    if (!action || action->GetActionID() == -1 || m_nCharacterLogic == CHARACTER_LOGIC_DEAD) return false;
    SetCurrentLogicCommand(logic);
    if (!m_bHoldAction) ChangeAction(action->GetActionID(), m_fLogicSpeed, false);
    m_nCurLogicID = logic->GetLogicCount();
    m_bAnimationEnd = false;
    m_bCharacterLogicStopped = false;
    m_nCharacterLogic = CHARACTER_LOGIC_ACTION;
    return true;
}

bool CObject_Character::Start_Ability(CObjectCommand_Logic* logic) {
    auto* ability = dynamic_cast<CObjectCommand_Ability*>(logic);
    if (!ability || m_nCharacterLogic == CHARACTER_LOGIC_DEAD) return false;
    SetCurrentLogicCommand(logic);
    m_nCurLogicID = logic->GetLogicCount();
    // The planned end is the whole: a later stop that cuts it short ends without standing up.
    m_uAbilityTotal = ability->GetEndTime() == (unsigned int)-1 ? 0 : ability->GetEndTime();
    m_uAbilityElapsed = 0;
    PushGameEvent(GE_CAST_PROGRESS, 0);
    m_bCharacterLogicStopped = false;
    m_nCharacterLogic = CHARACTER_LOGIC_ABILITY;
    return true;
}

bool CObject_Character::Start_Attack(CObjectCommand_Logic* logic) {
    auto* attack = dynamic_cast<CObjectCommand_Attack*>(logic);
    if (!attack || m_nCharacterLogic == CHARACTER_LOGIC_DEAD) return false;
    if (!(m_nCharacterLogic == CHARACTER_LOGIC_ATTACK && !m_bCharacterLogicStopped) && !IsFightState()) {
        SetFightState(true);
        ChangeAction(ACTION_FIGHT_RUN, m_fLogicSpeed, true);
    }
    SetCurrentLogicCommand(logic);
    m_fAttackTimer = 0;
    m_nCurLogicID = logic->GetLogicCount();
    m_bCharacterLogicStopped = false;
    m_nCharacterLogic = CHARACTER_LOGIC_ATTACK;
    CObject* target = CObjectManager::s_pMe ? CObjectManager::s_pMe->FindServerObject(attack->GetTargetID()) : nullptr;
    Attack(target ? target->GetID() : -1, attack->GetSkillID(), attack->GetValue(2), attack->GetValue(3),
           attack->GetValue(4), attack->GetDamageList());
    return true;
}

bool CObject_Character::Start_Dead(CObjectCommand_Logic* logic) {
    if (!logic) return false;
    CharacterLogic_Stop(false);
    CleanupLogicCommandList();
    ReleaseMountRenderInterface();
    SetCurrentLogicCommand(logic);
    m_nCurLogicID = logic->GetLogicCount();
    m_nCharacterLogic = CHARACTER_LOGIC_DEAD;
    m_bCharacterLogicStopped = false;
    SetFightState(false);
    CGameProcedure::m_bWaitNeedFreshMinimap = true;
    RemoveAllImpact();
    SetDead(true);
    m_nDeadPhase = 1;
    m_fDeadTimer = 0;
    UpdateBody(BODY_DEAD, GetDirINT(), nullptr, nullptr, false, 1, 0);
    SetPosition(m_fvPosition);
    return true;
}

bool CObject_Character::Start_Practice_Sit(CObjectCommand_Logic* logic) {
    SetCurrentLogicCommand(logic);
    if (logic) m_nCurLogicID = logic->GetLogicCount();
    Sit();
    m_bCharacterLogicStopped = false;
    m_nCharacterLogic = CHARACTER_LOGIC_PRACTICE_SIT;
    return true;
}

void CObject_Character::End_Attack() {
    SetBreakAttack(true);
}

void CObject_Character::StandUp() {
    if (IsDie()) return;
    UpdateBody(BODY_IDLE, GetDirINT(), nullptr, nullptr, false, 1, 0);
    SetPosition(m_fvPosition);
    CObject::SetFaceDir(INVALID_HEADING);
}

void CObject_Character::Sit() {
    UpdateBody(BODY_SIT, GetDirINT(), nullptr, nullptr, false, 1, 0);
    SetPosition(m_fvPosition);
}

void CObject_Character::ChangeAction(int action, float, bool loop, float) {
    m_nCurrentAction = action;
    m_bActionLoop = loop;
    m_bFlag2 = false;
}

// ---------------------------------------------------------------- ticks

bool CObject_Character::Tick_Idle(unsigned int dt) {
    m_uIdleCounter += dt;
    const unsigned int now = TimeNow();
    if (tTimeSystem::CalSubTime(m_uPracticeCheck, now) >= kPracticeWindow) {
        SitPractice();
        m_uPracticeCheck = now;
    }
    FreshAnimation();
    return true;
}

bool CObject_Character::Tick_Action(unsigned int) {
    if (m_bAnimationEnd || !m_listLogicCommand.empty()) CharacterLogic_Stop(true);
    return true;
}

bool CObject_Character::Tick_MagicCharge(unsigned int dt) {
    auto* charge = dynamic_cast<CObjectCommand_MagicCharge*>(m_pCurrentLogicCommand);
    if (!charge) return false;
    const unsigned long long grown = (unsigned long long)m_uChargeElapsed + dt;
    m_uChargeElapsed = grown > charge->GetEndTime() ? charge->GetEndTime() : (unsigned int)grown;
    if (IsMySelf()) PushProgress(m_uChargeElapsed, charge->GetTotalTime());
    if (m_uChargeElapsed >= charge->GetEndTime()) CharacterLogic_Stop(true);
    return true;
}

bool CObject_Character::Tick_MagicChannel(unsigned int dt) {
    auto* channel = dynamic_cast<CObjectCommand_MagicChannel*>(m_pCurrentLogicCommand);
    if (!channel) return false;
    m_uChannelRemain = m_uChannelRemain > dt ? m_uChannelRemain - dt : 0;
    if (m_uChannelRemain < channel->GetEndTime()) m_uChannelRemain = channel->GetEndTime();
    if (IsMySelf()) PushProgress(m_uChannelRemain, channel->GetTotalTime());
    if (m_uChannelRemain <= channel->GetEndTime()) CharacterLogic_Stop(true);
    return true;
}

bool CObject_Character::Tick_MagicSend(unsigned int dt) {
    if (!dynamic_cast<CObjectCommand_MagicSend*>(m_pCurrentLogicCommand)) return false;
    m_uMagicSendTime += dt;
    if (m_uMagicSendTime >= kMagicSendLimit) {
        CharacterLogic_Stop(true);
        return true;
    }
    if (m_bAnimationEnd) {
        CharacterLogic_Stop(true);
        return true;
    }
    if (m_bMagicCanBreak && !m_listLogicCommand.empty()) CharacterLogic_Stop(true);
    return true;
}

bool CObject_Character::Tick_Ability(unsigned int dt) {
    auto* ability = dynamic_cast<CObjectCommand_Ability*>(m_pCurrentLogicCommand);
    if (!ability) return false;
    m_uAbilityElapsed += dt;
    const unsigned int end = ability->GetEndTime() == (unsigned int)-1 ? m_uAbilityTotal : ability->GetEndTime();
    if (m_uAbilityElapsed > end) m_uAbilityElapsed = end;
    if (IsMySelf()) PushProgress(m_uAbilityElapsed, m_uAbilityTotal);
    if (m_uAbilityElapsed >= end) CharacterLogic_Stop(end == m_uAbilityTotal);
    return true;
}

bool CObject_Character::Tick_Attack(unsigned int) {
    auto* attack = dynamic_cast<CObjectCommand_Attack*>(m_pCurrentLogicCommand);
    if (!attack || !GetHero()) return false;
    m_fAttackTimer += FrameTime();
    // The command's start word is the time after which the swing may be broken.
    const float breakTime = (float)attack->GetStartTime();
    if (m_fAttackTimer >= breakTime) SetBreakAttack(true);
    if (m_fAttackTimer >= breakTime + 500.0f) CharacterLogic_Stop(true);
    return true;
}

bool CObject_Character::Tick_Dead(unsigned int) {
    if (!m_pCurrentLogicCommand) return false;
    if (!IsDie()) {
        CharacterLogic_Stop(true);
        return true;
    }
    switch (m_nDeadPhase) {
        case 1:
            // The death command's start word is the delay before the body fades.
            m_fDeadTimer += FrameTime();
            if (m_fDeadTimer >= (float)m_pCurrentLogicCommand->GetStartTime()) {
                m_fDeadTimer = 0;
                m_nDeadPhase = 2;
            }
            break;
        case 2: {
            const int kind = GetNpcType();
            if (kind == 0 || kind == 3 || kind == 14) {
                m_nDeadPhase = 3;
                break;
            }
            int alpha = GetAlpha();
            alpha = alpha > 127 ? 127 : alpha - 1;
            if (alpha <= 10) {
                const char none = 0;
                SetAlpha(none);
                m_nDeadPhase = 3;
                CharacterLogic_Stop(false);
                PushGameEvent(21, GetID());
            } else {
                const char value = (char)alpha;
                SetAlpha(value);
            }
            break;
        }
        case 3:
            break;
        default:
            cocos2d::CCLog("ERROR: ID[%d] wrong dead state[%d]", GetID(), m_nDeadPhase);
            break;
    }
    return true;
}

bool CObject_Character::Tick_Stall(unsigned int) {
    // Sit down once the stall begins; stand up when it ends.
    if (m_bAnimationEnd && m_nStallPhase == 2) {
        CharacterLogic_Stop(true);
        return true;
    }
    if (m_nStallPhase == 0) {
        ChangeAction(ACTION_SIT, m_fLogicSpeed, true);
        m_nStallPhase = 1;
    }
    return true;
}

void CObject_Character::FreshAnimation() {
    m_bAnimationEnd = true;
    switch (m_nCharacterLogic) {
        case CHARACTER_LOGIC_IDLE: {
            const unsigned int now = TimeNow();
            const bool ranOut = m_uIdleInterval != (unsigned int)-1 &&
                                tTimeSystem::CalSubTime(m_uLastIdleTime, now) >= m_uIdleInterval;
            if (ranOut) {
                m_uIdleInterval = CalcIdleRandInterval();
                m_uLastIdleTime = now;
            }
            if (!m_listChatMood.empty() || m_bMoodPlaying) break;
            if (IsFightState()) ChangeAction(ACTION_FIGHT_STAND, m_fLogicSpeed, false);
            else if (ranOut) ChangeAction(std::rand() % 2 ? ACTION_IDLE1 : ACTION_IDLE2, m_fLogicSpeed, false);
            else ChangeAction(ACTION_STAND, m_fLogicSpeed, false);
            break;
        }
        case CHARACTER_LOGIC_MOVE:
            ChangeAction(IsFightState() ? ACTION_FIGHT_RUN : ACTION_RUN, m_fLogicSpeed, true);
            break;
        case CHARACTER_LOGIC_DEAD:
            ChangeAction(ACTION_DIE, m_fLogicSpeed, false, 0);
            break;
        case CHARACTER_LOGIC_STALL:
            if (m_nStallPhase == 1) ChangeAction(ACTION_SIT, m_fLogicSpeed, true);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- chat mood

void CObject_Character::SetChatMoodAction(const std::string& text) {
    if (IsDie() || !m_pRenderInterface) return;
    ParseChatMood(text, m_listChatMood);
}

void CObject_Character::ParseChatMood(const std::string& text, std::list<CHAT_MOOD_DATA>& out) {
    out.clear();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(';', at);
        const std::string number = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        char* stop = nullptr;
        const long action = std::strtol(number.c_str(), &stop, 10);
        if (number.empty() || *stop != '\0') break;
        if (end == std::string::npos) {
            out.push_back(CHAT_MOOD_DATA{(int)action, false});
            break;
        }
        const size_t loopAt = end + 1;
        const bool loop = loopAt < text.size() && text[loopAt] == '1';
        out.push_back(CHAT_MOOD_DATA{(int)action, loop});
        if (loop) break;
        const size_t next = text.find(';', loopAt);
        if (next == std::string::npos) break;
        at = next + 1;
    }
}

void CObject_Character::PlayChatMoodAction() {
    if (m_listChatMood.empty()) {
        m_bMoodPlaying = m_bMoodLoops = false;
        return;
    }
    const CHAT_MOOD_DATA mood = m_listChatMood.front();
    m_listChatMood.pop_front();
    if (m_pRenderInterface) ChangeAction(mood.m_nAction, 1.0f, mood.m_bLoop);
    if (mood.m_bLoop) m_bMoodLoops = true;
    m_bMoodPlaying = true;
}

// ---------------------------------------------------------------- the walk

bool CObject_Character::Start_Move(CObjectCommand_Logic* logic) {
    auto* move = dynamic_cast<CObjectCommand_Move*>(logic);
    if (!move || move->GetNodeCount() < 1) {
        CharacterLogic_Stop(true);
        return false;
    }
    if (m_nCharacterLogic == CHARACTER_LOGIC_DEAD || IsDie()) return false;
    if (!IsMoving() && !m_bHoldAction)
        ChangeAction(IsFightState() ? ACTION_FIGHT_RUN : ACTION_RUN, m_fLogicSpeed, true, 0.3f);
    SetCurrentLogicCommand(logic);
    m_nCurLogicID = m_nLastMoveID = logic->GetLogicCount();
    m_nMoveIndex = 0;
    m_posLegStart = WORLD_POS(m_fvPosition.x, m_fvPosition.y);
    m_posLegTarget = move->GetNodeList()[0];
    m_bCharacterLogicStopped = false;
    m_nCharacterLogic = CHARACTER_LOGIC_MOVE;
    if (IsMySelf()) {
        CObject_PlayerMySelf* hero = GetHero();
        if (CUIObjectManager* ui = UIManager()) ui->HideState(kNpcDialogState);
        if (move->GetMoveType() == 2 || move->GetMoveType() == 4) {
            hero->SetAutoWalk(true);
            const WORLD_POS last = move->GetLastPointEx();
            hero->SetActionTarget(fVector3(last.m_fX, last.m_fZ, m_fvPosition.z));
            const float far = std::max(abs_new(last.m_fX - m_fvPosition.x), abs_new(last.m_fZ - m_fvPosition.y));
            if (far > 150.0f)
                if (CUIObjectManager* ui = UIManager()) ui->ShowState(kFlyButtonState);
        }
    }
    return true;
}

bool CObject_Character::Tick_Move(unsigned int dt) {
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero) return false;
    const bool mySelf = IsMySelf();
    if (mySelf) {
        const unsigned long long now = GetMSTime();
        if (now < hero->GetNextMoveTime()) return true;
        hero->SetNextMoveTime(now + (unsigned long long)(hero->GetServerSpeed() > 0 ? hero->GetServerSpeed() : 0) / 32);
    }
    auto* move = dynamic_cast<CObjectCommand_Move*>(m_pCurrentLogicCommand);
    if (!move || move->GetNodeCount() < 1) return false;
    if (m_nMoveIndex >= move->GetNodeCount()) m_nMoveIndex = move->GetNodeCount() - 1;
    const fVector3 p = m_fvPosition;
    const WORLD_POS w = move->GetNodeList()[m_nMoveIndex];
    const float d = Distance(p.x, p.y, w.m_fX, w.m_fZ);
    const POINT here = CWorldManager::GetMapTilePos((int)p.x, (int)p.y);
    const POINT goal = CWorldManager::GetMapTilePos((int)w.m_fX, (int)w.m_fZ);

    if (mySelf && (m_nNpcType == 0 || m_nNpcType == 14) && move->GetMoveType() != 1) {
        const long long now = (long long)GetMSTime();
        bool slowed = false;
        if ((w.m_bFlag) && !HasState(2) && now - move->m_nSwitchTime >= 1001 &&
            (goal.x != move->m_nSlowTileX || goal.y != move->m_nSlowTileY)) {
            // One tile before the corner, against the facing.
            static const int kStep[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
            const int back = (GetDirINT() + 4) % 8;
            const int bx = goal.x + kStep[back < 0 ? 0 : back][0], by = goal.y + kStep[back < 0 ? 0 : back][1];
            if ((here.x == goal.x && here.y == goal.y) || (here.x == bx && here.y == by)) {
                SetRunFlag(0);
                move->m_nSwitchTime = now;
                move->m_nSlowTileX = goal.x;
                move->m_nSlowTileY = goal.y;
                slowed = true;
            }
        }
        if (!slowed && now - move->m_nSwitchTime > 1000) SetRunFlag(1);
    }

    const int speed = move->GetSpeed() > 0 ? move->GetSpeed() : GetFaceSpeed();
    const float s = (float)dt / 1000.0f * (float)speed;
    float face = GetFaceDir();
    bool finished = false;
    if (s <= d) {
        if (d > 0) {
            face = QJU_GetYAngle(fVector2(p.x, p.y), fVector2(w.m_fX, w.m_fZ));
            MoveStep(p.x + (w.m_fX - p.x) * s / d, p.y + (w.m_fZ - p.y) * s / d);
        }
    } else {
        ++m_nMoveIndex;
        if (m_nMoveIndex < move->GetNodeCount()) {
            m_posLegStart = w;
            m_posLegTarget = move->GetNodeList()[m_nMoveIndex];
            if (d > 0) face = QJU_GetYAngle(fVector2(p.x, p.y), fVector2(w.m_fX, w.m_fZ));
            MoveStep(w.m_fX, w.m_fZ);
        } else {
            if (d > 0) face = QJU_GetYAngle(fVector2(p.x, p.y), fVector2(w.m_fX, w.m_fZ));
            MoveStep(w.m_fX, w.m_fZ);
            finished = true;
        }
    }
    SetFaceDir(IsRun() ? BODY_RUN : BODY_WALK, face);
    if (finished) {
        CharacterLogic_Stop(true);
        if (mySelf) {
            hero->SetLastMoveEnd((long long)std::time(nullptr));
            std::string name = hero->GetMoveStopCmdEntityName();
            if (!name.empty()) {
                hero->SetMoveStopCmdEntityName("");
                if (name == "Any") {
                    RoleTargetState()->SetAttackState(1);
                } else if (CObjectManager* objects = CObjectManager::s_pMe) {
                    CObject_PlayerNPC* found = objects->FindObjectByName(name.c_str());
                    if (found && found->GetNpcType() == 2) {
                        CActionMsg msg;
                        msg.nKind = 1;
                        msg.nTargetID = found->GetID();
                        hero->GetActionStatusMachine()->OnMsg(msg);
                    } else if (found) {
                        hero->SetTargetID(-1);
                        hero->SetHuntTemplateID(found->GetTemplateID());
                        if (found->GetNpcType() != 0 && found->GetNpcType() != 14) hero->SetAutoAttack(true);
                    }
                }
            }
        }
    }
    return true;
}

void CObject_Character::MoveStep(float x, float y) {
    const POINT before = CWorldManager::GetMapTilePos((int)m_fvPosition.x, (int)m_fvPosition.y);
    SetPosition(fVector3(x, y, 0));
    const POINT after = CWorldManager::GetMapTilePos((int)x, (int)y);
    const bool changed = before.x != after.x || before.y != after.y;
    if (changed && m_nTemplateID >= 342 && m_nTemplateID <= 346) ChangeMapTile(before, after);
    if (!IsMySelf()) return;
    if (changed) {
        PlaySpecialSound(9, false);
        ChangeMapTile(before, after);
    }
    MapTile* tile = CWorldManager::GetMapTile((int)x, (int)y);
    if (tile && (tile->m_nFlag & 8)) {
        const unsigned int zone = tile->m_nFlag >> 16;
        const int extra = (int)((tile->m_nFlag >> 10) & 0x3F);
        if (zone < 1000) ModTown()->Request_EnterTownWithZone((int)zone, extra);
    }
}

void CObject_Character::End_Move() {
    const bool nextIsMove = !m_listLogicCommand.empty() &&
                            m_listLogicCommand.front()->GetCommandType() == OBJECT_COMMAND_MOVE;
    if (!nextIsMove) Start_Idle();
    if (!IsMySelf()) return;
    CObject_PlayerMySelf* hero = GetHero();
    if (CUIObjectManager* ui = UIManager()) ui->HideState(kFlyButtonState);
    hero->SetAutoWalk(false);
    ModTown()->Request_StopMove((int)(m_fvPosition.x / 36), (int)(m_fvPosition.y / 24), ClinetToServerSpeed(m_nMoveSpeed));
}

void CObject_Character::CheckMoveStop() {
    auto* move = dynamic_cast<CObjectCommand_Move*>(m_pCurrentLogicCommand);
    if (m_nCharacterLogic != CHARACTER_LOGIC_MOVE || !move || move->GetNodeCount() < 1) return;
    const int last = move->GetNodeCount() - 1;
    if (m_nMoveIndex < last) return;
    bool end = m_nMoveIndex > last;
    const WORLD_POS tail = move->GetNodeList()[last];
    if (!end) {
        if (abs_new(tail.m_fX - m_posLegTarget.m_fX) + abs_new(tail.m_fZ - m_posLegTarget.m_fZ) <= 0.01f) return;
        const float a = Distance(m_posLegTarget.m_fX, m_posLegTarget.m_fZ, tail.m_fX, tail.m_fZ);
        const float b = Distance(m_fvPosition.x, m_fvPosition.y, m_posLegTarget.m_fX, m_posLegTarget.m_fZ);
        m_posLegTarget = tail;
        if (a < b) return;
        end = true;
    }
    if (Distance(m_fvPosition.x, m_fvPosition.y, tail.m_fX, tail.m_fZ) > 0.1f)
        SetMapPosition(fVector2(tail.m_fX, tail.m_fZ));
    CharacterLogic_Stop(true);
}
