// A character on the map: its logic commands and logic states, its walk, the actor ids of its
// body parts, speed, fight state and its place in the map tiles.
#pragma once

#include <list>
#include <string>
#include <string>

#include "CCNode.h"
#include "ObjectCommand.h"
#include "Object_Dynamic.h"
#include "world/WorldManager.h"

struct _DBC_HUMAN_ACTORS;
struct _DBC_NPC_ACTORS;

class CObject_Character : public CObject_Dynamic {
    KL_DECLARE_DYNAMIC(CObject_Character);

public:
    // Logic states.
    enum ENUM_CHARACTER_LOGIC {
        CHARACTER_LOGIC_IDLE = 0,
        CHARACTER_LOGIC_ACTION = 1,
        CHARACTER_LOGIC_MOVE = 2,
        CHARACTER_LOGIC_MAGIC_CHARGE = 3,
        CHARACTER_LOGIC_MAGIC_CHANNEL = 4,
        CHARACTER_LOGIC_MAGIC_SEND = 5,
        CHARACTER_LOGIC_ABILITY = 6,
        CHARACTER_LOGIC_DEAD = 7,
        CHARACTER_LOGIC_STALL = 8,
        CHARACTER_LOGIC_ATTACK = 9,
        CHARACTER_LOGIC_PRACTICE_SIT = 10,
        CHARACTER_LOGIC_NUMBERS
    };
    // Animation ids of ChangeAction.
    enum { ACTION_STAND = 0, ACTION_IDLE1 = 1, ACTION_IDLE2 = 2, ACTION_RUN = 4, ACTION_SIT = 6,
           ACTION_STALL_UP = 7, ACTION_FIGHT_STAND = 14, ACTION_FIGHT_RUN = 16, ACTION_DIE = 25 };
    // Body actions of UpdateBody.
    enum { BODY_IDLE = 0, BODY_RUN = 1, BODY_ATTACK = 2, BODY_MAGIC = 3, BODY_DEAD = 4, BODY_SIT = 5,
           BODY_BEATTACK = 7, BODY_WALK = 8 };

    CObject_Character();
    ~CObject_Character() override;

    void Initial(void* record) override;
    void Tick() override;
    void Release() override;
    bool CanbeSelect() const override { return true; }
    bool PushCommand(const SCommand_Object* cmd) override;
    int OnCommand(const SCommand_Object* cmd) override;
    bool IsLogicReady(int logicId) const override;
    void SetPosition(const fVector3& pos) override;
    void SetMapPosition(const fVector2& pos) override;
    std::string GetDebugDesc() override;
    void NotifyPhyEvent(PHY_EVENT_ID id, void* data) override;
    int GetNpcType() const override { return m_nNpcType; }
    void SetNpcType(int type) override { m_nNpcType = type; }
    void OnMoveStop() override;

    virtual void ChangeMapTile(POINT, POINT) {}
    virtual void SetSelected(bool) {}
    virtual int GetIdleInterval() const { return -1; }
    virtual bool IsOnRideStatus() { return false; }
    // Builds the body animation; the subclasses draw it.
    virtual void UpdateBody(int action, int dir, cocos2d::SEL_CallFuncND done, void* target, bool flag, int mode,
                            int extra);
    virtual bool IsRun() { return true; }
    virtual void StopAttack() {}
    virtual bool HasState(int) const { return false; }
    // Server speed in milliseconds per tile; kept as pixels per second.
    virtual void SetSpeed(int serverSpeed);
    virtual bool IsDie() const { return m_bDead; }
    virtual void SitPractice() {}
    virtual float GetModelHigh();
    virtual float GetModelWith();
    virtual bool IsCanBreakAttack() { return true; }
    virtual void SetBreakAttack(bool) {}
    virtual void SetDead(bool dead) { m_bDead = dead; }
    virtual void SetRunFlag(int) {}
    virtual void CleanupLogicCommandListAndInit();
    virtual int DoCommand(const SCommand_Object* cmd);
    virtual void CharacterStop_AllCommand() {}
    virtual void CharacterLogic_OnStopped(bool standUp);
    virtual bool Tick_Idle(unsigned int dt);
    virtual bool Tick_Action(unsigned int dt);
    virtual bool Tick_Move(unsigned int dt);
    virtual bool Tick_MagicCharge(unsigned int dt);
    virtual bool Tick_MagicChannel(unsigned int dt);
    virtual bool Tick_MagicSend(unsigned int dt);
    virtual bool Tick_Dead(unsigned int dt);
    virtual bool Tick_Ability(unsigned int dt);
    virtual bool Tick_Stall(unsigned int dt);
    virtual bool Tick_Attack(unsigned int dt);
    virtual bool Tick_Practice_Sit(unsigned int) { return true; }
    virtual void MoveStep(float x, float y);
    using CObject::SetFaceDir;
    // Turns the body to a facing angle; the body is rebuilt when the sector or the action changes.
    virtual void SetFaceDir(int action, float faceDir);
    virtual int GetWeaponActorID() const { return m_nWeaponActorID; }
    virtual int GetRideActorID() const { return m_nRideActorID; }
    virtual void SetSwingActor(int id, bool) { m_nWingActorID = id & 0xFFFF; }
    virtual int GetSwingActor() { return m_nWingActorID; }
    virtual void SetMagicWeaponActor(int id) { m_nMagicWeaponActorID = id; }
    virtual int GetMagicWeaponActor() { return m_nMagicWeaponActorID; }
    virtual int GetHeadActor() { return m_nHeadActorID; }
    virtual void SetCharModelEffectID(int id) {
        if (id >= 0) m_nModelEffectID = id;
    }
    virtual int GetMountModelID() const { return m_nMountModelID; }
    virtual int GetActorID() const { return m_nActorID; }
    // Low 16 bits the actor id, high 16 bits the model effect id.
    virtual void SetActorID(int value);
    virtual bool OnAnimationEnd(const char*);
    virtual bool OnAnimationCanBreak(const char*);
    virtual bool OnAnimationHit(const char*);
    virtual bool OnAnimationShakeEvent(const char*);
    virtual bool Attack(int, int, int, int, int, DamageMap&) { return true; }
    virtual bool SendAttackCommand(int target, int skill, int a, int b, int c, DamageMap* damage, bool flag);
    virtual bool SendAttackCommand(long long target, int skill, int a, int b, int c, DamageMap* damage, bool flag);
    virtual bool CannotBeAttack() const { return false; }
    virtual void Tick_UpdateInfoBoard() {}
    virtual void Tick_Skill() {}
    virtual void Tick_BloodNum() {}
    virtual void TickHeadTip() {}
    virtual void Tick_UpdateEffect() {}
    // Shows the line (GBK, with the UI's rich-text markup) in a speech bubble over the head for
    // 8 seconds; a new line replaces the old bubble.
    virtual void Talk(std::string text);
    cocos2d::CCNode* GetTalkBubble() const { return m_pTalkBubble; }
    int GetTalkAge() const { return m_nTalkAge; }

    // Logic.
    virtual void CleanupLogicCommandList();
    int ProcessLogicCommand();
    bool DoNextLogicCommand();
    bool DoLogicCommand(CObjectCommand_Logic* logic);
    void PushLogicCommand(CObjectCommand_Logic* logic);
    CObjectCommand_Logic* NextLogicCommand();
    void SetCurrentLogicCommand(CObjectCommand_Logic* logic);
    CObjectCommand_Logic* GetCurrentLogicCommand() const { return m_pCurrentLogicCommand; }
    void SetCurrentAttackCmd(CObjectCommand_Logic* logic);
    void CharacterLogic_Stop(bool standUp);
    bool Start_Idle();
    bool Start_Action(CObjectCommand_Logic* logic);
    bool Start_Move(CObjectCommand_Logic* logic);
    bool Start_Ability(CObjectCommand_Logic* logic);
    bool Start_Attack(CObjectCommand_Logic* logic);
    bool Start_Dead(CObjectCommand_Logic* logic);
    bool Start_Practice_Sit(CObjectCommand_Logic* logic);
    void End_Move();
    void End_Attack();
    void CheckMoveStop();
    void StandUp();
    void Sit();
    void FreshAnimation();
    void Update_LogicEvent() {}
    void UpdateBuffEffect() {}
    struct CHAT_MOOD_DATA {
        int m_nAction;
        bool m_bLoop;
    };
    // Emote text: actions separated by ";", each but the last followed by a loop digit; a
    // looping action ends the list.
    static void ParseChatMood(const std::string& text, std::list<CHAT_MOOD_DATA>& out);
    void SetChatMoodAction(const std::string& text);
    void PlayChatMoodAction();
    // Plays an animation id (stand, run, die, ...) on the body.
    void ChangeAction(int action, float speed, bool loop, float blend = 0.3f);
    void ChangeImpact(int, unsigned int, bool, bool, bool) {}
    void RemoveAllImpact() {}

    int GetCharacterLogic() const { return m_nCharacterLogic; }
    void SetCharacterLogic(int logic) { m_nCharacterLogic = logic; }
    bool IsLogicStopped() const { return m_bCharacterLogicStopped; }
    int GetCurrentLogicID() const { return m_nCurLogicID; }
    int GetLastMoveID() const { return m_nLastMoveID; }
    size_t QueuedLogicCount() const { return m_listLogicCommand.size(); }
    const std::list<CObjectCommand_Logic*>& QueuedLogic() const { return m_listLogicCommand; }
    void SetLogicSpeed(float rate) { m_fLogicSpeed = rate; }
    float GetLogicSpeed() const { return m_fLogicSpeed; }
    int GetCurrentAction() const { return m_nCurrentAction; }
    bool IsActionLoop() const { return m_bActionLoop; }
    int GetBodyAction() const { return m_nBodyAction; }
    int GetMoveIndex() const { return m_nMoveIndex; }
    unsigned int GetChargeElapsed() const { return m_uChargeElapsed; }
    unsigned int GetChannelRemain() const { return m_uChannelRemain; }
    int GetDeadPhase() const { return m_nDeadPhase; }
    bool IsMagicHit() const { return m_bMagicHit; }
    bool IsFightState() const { return m_uFightStateTime != 0; }
    unsigned int GetFightStateTime() const { return m_uFightStateTime; }
    // 5000 ms of fight state, or none.
    void SetFightState(bool on) { m_uFightStateTime = on ? 5000 : 0; }

    void SetTemplateID(int id) { m_nTemplateID = id; }
    int GetTemplateID() const { return m_nTemplateID; }
    void SetWeaponActorID(int id) { m_nWeaponActorID = id; }
    int GetCharModelEffectID() const { return m_nModelEffectID; }
    int GetSpeed() const { return m_nMoveSpeed; }
    // The move speed, divided by 1.41 along the axes.
    int GetFaceSpeed();
    unsigned int CalcIdleRandInterval();
    void UpdateCharModel();
    void UpdateMountModel();
    virtual void UpdateCharRace() {}
    virtual void CreateRenderInterface();
    virtual void CreateMountRenderInterface() {}
    virtual void ReleaseMountRenderInterface() {}
    using CObject_Map::CreateRenderInterface;
    void ReleaseRenderInterface() override;
    // Ends a walk quietly (no stop report): the scene is being replaced.
    void SetMoving(bool moving) {
        if (moving || m_nCharacterLogic != CHARACTER_LOGIC_MOVE) return;
        SetCurrentLogicCommand(nullptr);
        Start_Idle();
    }
    bool IsMoving() const { return m_nCharacterLogic == CHARACTER_LOGIC_MOVE && !m_bCharacterLogicStopped; }

    // Animation events arrive by client id, so a callback for a destroyed character does nothing.
    static bool _OnAnimationEnd(const char* name, unsigned long id);
    static bool _OnAnimationCanBreak(const char* name, unsigned long id);
    static bool _OnAnimationHit(const char* name, unsigned long id);
    static bool _OnAnimationShakeEvent(const char* name, unsigned long id);

    // Animation names and actor-table columns.
    static const char* GetFaceActorName(int action, int dir);
    static const char* GetNPCFaceActorName(int action, int dir);
    static int GetActorTimes(int action);
    static bool GetActorReturnFlag(int action);
    static bool GetNPCActorFlipX(int dir, int action);
    static const char* GetNPCActorPath(int kind, const char* folder);
    // The first column of the (name, frames, speed) triple of an action in an actor row.
    static int HumanActorColumn(int action);
    static int NPCActorColumn(int action);

protected:
    // Whether this character is the own player.
    bool IsMySelf() const;
    // Keeps the object's id on the tile under it (players, item boxes or NPCs by kind).
    void EnterTile();
    void LeaveTile();
    // Placement without the tile bookkeeping of the subclasses.
    void PlaceAt(const fVector3& pos);
    void RemoveTalkBubble();
    void TickTalkBubble(float frameMs);

    unsigned int m_uStateWord = 0;
    bool m_bDead = false;
    bool m_bPhyEvent = false;
    std::list<CObjectCommand_Logic*> m_listLogicCommand;
    CObjectCommand_Logic* m_pCurrentAttackCmd = nullptr;
    float m_fLogicSpeed = 1.0f;
    int m_nCharacterLogic = CHARACTER_LOGIC_IDLE;
    bool m_bCharacterLogicStopped = true;
    CObjectCommand_Logic* m_pCurrentLogicCommand = nullptr;
    unsigned int m_uCharCreateTime = 0;
    int m_nCurLogicID = -1;
    int m_nLastMoveID = -1;
    bool m_bAnimationEnd = false;
    unsigned int m_uMagicSendTime = 0;
    bool m_bMagicHit = false;
    bool m_bMagicCanBreak = false;
    unsigned int m_uChargeElapsed = 0;
    unsigned int m_uChannelRemain = 0;
    unsigned int m_uAbilityTotal = 0;
    unsigned int m_uAbilityElapsed = 0;
    float m_fAttackTimer = 0;
    float m_fDeadTimer = 0;
    int m_nDeadPhase = 0;
    int m_nStallPhase = 0;
    unsigned int m_uIdleInterval = (unsigned int)-1;
    unsigned int m_uLastIdleTime = 0;
    unsigned int m_uIdleCounter = 0;
    unsigned int m_uPracticeCheck = 0;
    int m_nTemplateID = 0;
    int m_nMoveSpeed = 0;
    int m_nWeaponActorID = -1;
    int m_nRideActorID = -1;
    int m_nWingActorID = -1;
    int m_nHeadActorID = -1;
    int m_nMagicWeaponActorID = -1;
    int m_nBodyAction = -1;
    int m_nModelEffectID = -1;
    int m_nMountModelID = -1;
    int m_nActorID = -1;
    bool m_bFlag1 = false;
    bool m_bFlag2 = false;
    bool m_bHoldAction = false;
    unsigned int m_uFightStateTime = 0;
    int m_nCurrentAction = -1;
    bool m_bActionLoop = false;
    std::list<CHAT_MOOD_DATA> m_listChatMood;
    bool m_bMoodPlaying = false;
    bool m_bMoodLoops = false;
    // The walk.
    int m_nMoveIndex = 0;
    WORLD_POS m_posLegStart;
    WORLD_POS m_posLegTarget;
    int m_nNpcType = 0;
    cocos2d::CCNode* m_pTalkBubble = nullptr;  // retained while shown
    int m_nTalkAge = 0;
    bool m_bOnTile = false;
    int m_nTileKind = 0;
    float m_fTileX = -1, m_fTileY = -1;
};

float abs_new(float v);
