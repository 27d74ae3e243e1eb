// Game objects on a fake clock: a time system, tables made from text, the object manager with
// its node tree, an empty map 100 x 100 tiles and the own character standing on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/DBCFile.h"
#include "core/GameProcedure.h"
#include "core/TimeSystem.h"
#include "object/ObjectManager.h"
#include "object/Object_ItemBox.h"
#include "object/Object_PlayerMySelf.h"
#include "object/Object_SpecialNPC.h"
#include "object/Object_TelePort.h"
#include "res/DataBaseSystem.h"
#include "world/WorldManager.h"

namespace object_test {

inline std::uint64_t& ClockNow() {
    static std::uint64_t now = 5000000000ull;
    return now;
}
inline std::uint64_t ReadClock() { return ClockNow(); }

class TextTables : public CDataBaseSystem {
public:
    bool Put(int id, const std::string& text) {
        CDataBase* table = new CDataBase(id);
        std::string data = text;
        data.push_back('\0');
        if (!table->GetDBCFile()->OpenFromMemory(data.data(), data.data() + data.size())) {
            delete table;
            return false;
        }
        delete m_mapDataBaseBuf[id];
        m_mapDataBaseBuf[id] = table;
        return true;
    }
};

inline void RegisterObjectClasses() {
    tKernel* kernel = theKernel();
    kernel->ReisgerClass(&CObject::m_classCObject);
    kernel->ReisgerClass(&CObject_Map::m_classCObject_Map);
    kernel->ReisgerClass(&CObject_Dynamic::m_classCObject_Dynamic);
    kernel->ReisgerClass(&CObject_Character::m_classCObject_Character);
    kernel->ReisgerClass(&CObject_PlayerMySelf::m_classCObject_PlayerMySelf);
    kernel->ReisgerClass(&CObject_PlayerNPC::m_classCObject_PlayerNPC);
    kernel->ReisgerClass(&CObject_TelePort::m_classCObject_TelePort);
    kernel->ReisgerClass(&CObject_PlayerOther::m_classCObject_PlayerOther);
    kernel->ReisgerClass(&CObject_ItemBox::m_classCObject_ItemBox);
    kernel->ReisgerClass(&CObject_SpecialNPC::m_classCObject_SpecialNPC);
}

class ObjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterObjectClasses();
        tTimeSystem::SetClock(&ReadClock);
        saved.time = CGameProcedure::s_pTimeSystem;
        saved.tables = CGameProcedure::s_pDataBaseSystem;
        saved.gfx = CGameProcedure::s_pGfxSystem;
        saved.events = CGameProcedure::s_pEventSystem;
        saved.main = CGameProcedure::s_pProcMain;
        saved.objects = CObjectManager::s_pMe;
        CGameProcedure::s_pGfxSystem = nullptr;
        CGameProcedure::s_pEventSystem = nullptr;
        CGameProcedure::s_pProcMain = nullptr;
        time = new tTimeSystem();
        time->Initial(nullptr);
        CGameProcedure::s_pTimeSystem = time;
        tables = new TextTables();
        CGameProcedure::s_pDataBaseSystem = tables;
        objects = new CObjectManager();
        objects->Initial(nullptr);
        CWorldManager::ClearTiles();
        CWorldManager::m_nCurMapHeightPix = 2400;
        hero = static_cast<CObject_PlayerMySelf*>(objects->AddObject(new CObject_PlayerMySelf(), 1));
        hero->SetPosition(fVector3(1800, 1200, 0));
        hero->SetMaxHp(100);
        hero->SetHp(100);
    }
    void TearDown() override {
        delete objects;
        CObjectManager::s_pMe = saved.objects;
        CGameProcedure::s_pTimeSystem = saved.time;
        CGameProcedure::s_pDataBaseSystem = saved.tables;
        CGameProcedure::s_pGfxSystem = saved.gfx;
        CGameProcedure::s_pEventSystem = saved.events;
        CGameProcedure::s_pProcMain = saved.main;
        delete tables;
        delete time;
        tTimeSystem::SetClock(nullptr);
        CWorldManager::ClearTiles();
    }
    // One frame of ms milliseconds: the clock moves, the time system and the objects tick.
    void Step(unsigned int ms) {
        ClockNow() += ms;
        time->Tick();
        objects->Tick();
    }
    void Steps(int count, unsigned int ms) {
        for (int i = 0; i < count; ++i) Step(ms);
    }
    // A monster (or other NPC kind) standing at a map pixel.
    CObject_PlayerNPC* Npc(long long serverId, int kind, float x, float y) {
        CObject_PlayerNPC* npc = dynamic_cast<CObject_PlayerNPC*>(objects->NewObject("CObject_PlayerNPC", serverId));
        npc->SetNpcType(kind);
        npc->Initial(nullptr);
        npc->SetMaxHp(100);
        npc->SetHp(100);
        npc->SetPosition(fVector3(x, y, 0));
        return npc;
    }

    struct Saved {
        tTimeSystem* time;
        CDataBaseSystem* tables;
        CRenderSystem* gfx;
        CEventSystem* events;
        CGamePro_Main* main;
        CObjectManager* objects;
    } saved{};
    tTimeSystem* time = nullptr;
    TextTables* tables = nullptr;
    CObjectManager* objects = nullptr;
    CObject_PlayerMySelf* hero = nullptr;
};

// Pushes an object command built from its id and parameters.
struct Cmd {
    SCommand_Object rec;
    explicit Cmd(unsigned short id) { rec.m_wID = id; rec.m_nTrail = 1; }
    Cmd& I(int i, int v) { rec.SetInt(i, v); return *this; }
    Cmd& F(int i, float v) { rec.SetFloat(i, v); return *this; }
    Cmd& P(int i, const void* v) { rec.SetPtr(i, v); return *this; }
    const SCommand_Object* Rec() const { return &rec; }
};

}  // namespace object_test
