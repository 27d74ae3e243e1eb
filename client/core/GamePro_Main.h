// The main procedure: runs while the player is in the world. It finishes the scene loading in
// forty frames, ticks the systems and the connection, starts the automatic re-login when the
// connection broke, turns touches on the world into actions of the own character, and places
// other players into the world and removes objects from it for the town module.
#pragma once

#include "GameProcedure.h"

namespace cocos2d {
class CCSprite;
class CCPoint;
}
class CJSON;
class CObject_PlayerOther;
class CObject_PlayerMySelf;
struct EVENT;
struct InputEvent;

class CGamePro_Main : public CGameProcedure {
public:
    enum { LOAD_NONE = 100000, LOAD_RUNNING = 1, LOAD_LAST = 99999 };
    static const int kLoadingState = 54;

    CGamePro_Main();
    ~CGamePro_Main() override {}

    void Init() override;
    void Tick() override;
    void Render() override;
    void Release() override;
    void ProcessInput() override;
    void CloseRequest() override {}

    // One step of the scene loading; first in every Tick.
    void LoadResourceStep();
    void ProcessInput_Keybord();
    void ProcessInput_Mouse();
    // Whether a screen point hits the sprite.
    static bool IsSelectSprite(cocos2d::CCSprite* sprite, cocos2d::CCPoint point);
    // Whether two or more selectable things stand around the object.
    bool IsShowSelect(int objectId);

    // Places another player into the world (or only moves one already there).
    CObject_PlayerOther* EnterOther(long long serverId, int job, int, const char* name, int factionId,
                                    const char* factionName, int speed, short tileX, short tileY, int, unsigned char,
                                    int actorId, int weaponId, int hp, int maxHp, int mp, int maxMp, bool, int sex,
                                    CJSON* buffs, int wingId, int mountId, int state, int templateId);
    // Removes another player, NPC or item box from the world.
    void LeaveOther(long long serverId);
    // Releases and reloads every data table.
    void menuCallbackReloadData();

    static void PlayerEnterWorld(const EVENT* event, long ownerValue);

    // The loading progress in percent; LOAD_NONE after the last step.
    static int s_nProcess;

    CObject_PlayerMySelf* m_pMySelf = nullptr;
    bool m_bCapture = false;
    int m_nLoadStep = LOAD_NONE;
    // Written by the enter procedure; not read here.
    int m_nSceneKind = 0;
    // While false only the loading runs and touches on the world are ignored.
    bool m_bWorldEnable = true;

private:
    // The world touch of a touch-ended event; true when it acted on an object.
    bool WorldTouch(InputEvent& event, const cocos2d::CCPoint& point);
};
