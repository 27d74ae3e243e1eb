#include "DataBaseSystem.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "CCCommon.h"
#include "core/GameProcedure.h"
#include "core/ResourceProvider.h"

KL_IMPLEMENT_DYNAMIC(CDataBaseSystem, &tDataBaseSystem::m_classtDataBaseSystem)

// ---------------------------------------------------------------- one table

CDataBase::CDataBase(int id) : m_File((unsigned int)id) {}

const DBC::FIELD* CDataBase::Search_Index_EQU(int key) const {
    return m_File.Search_Index_EQU(key);
}

const DBC::FIELD* CDataBase::Search_LineNum_EQU(int line) const {
    if (line < 0 || line >= m_File.GetRecordsNum() || m_File.GetFieldsNum() <= 0) return nullptr;
    return m_File.Search_Posistion(line, 0);
}

const DBC::FIELD* CDataBase::Search_First_Column_Equ(int column, const DBC::FIELD& value) const {
    return m_File.Search_First_Column_Equ(column, value);
}

bool CDataBase::Util_OpenDBCFromTxt(const char* file, DBC::DBCFile* table, const char* folder, bool sync) {
    if (!table) return false;
    // The provider node exists from start-up on; a plain one reads the same way before that.
    static CResourceProvider s_fallback;
    CResourceProvider* provider =
        CGameProcedure::s_pResourceProvider ? CGameProcedure::s_pResourceProvider : &s_fallback;
    char* bytes = nullptr;
    const unsigned int size = provider->loadResource(file, bytes, folder, sync);
    if (size == 0) {
        provider->unloadResource(bytes, 0);
        return false;
    }
    // Zero-terminated so that a text table's last line without a line end is read too.
    std::vector<char> copy((size_t)size + 1, 0);
    memcpy(copy.data(), bytes, size);
    provider->unloadResource(bytes, size);
    return table->OpenFromMemory(copy.data(), copy.data() + copy.size(), file);
}

// ---------------------------------------------------------------- the registry

CDataBaseSystem* CDataBaseSystem::s_pMe = nullptr;
std::atomic<bool> CDataBaseSystem::m_bIsLoadDataOver{false};

namespace {
// Workers still running, so that the registry outlives them.
std::atomic<int> s_nWorkers{0};
// Tables taken out of the registry by a clear: kept valid (and empty) until the registry goes.
std::vector<CDataBase*>& Retired() {
    static std::vector<CDataBase*> s_retired;
    return s_retired;
}
// The background load and its clear both walk the load list and pass over the tables the
// worker does not own, with the same log line.
bool WorkerOwns(const DBLoadEntry& entry) {
    if (entry.bAnsync) return true;
    cocos2d::CCLog("*********************errorlog**********: the table = %s id = %d  not Ansync", entry.szFileName,
                   entry.nID);
    return false;
}
}  // namespace

CDataBaseSystem::CDataBaseSystem() {
    s_pMe = this;
}

CDataBaseSystem::~CDataBaseSystem() {
    while (s_nWorkers.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    CDataBaseSystem::Release();
    if (s_pMe == this) s_pMe = nullptr;
}

void CDataBaseSystem::Release() {
    CloseAllDataBase();
}

void CDataBaseSystem::CloseAllDataBase() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (auto& entry : m_mapDataBaseBuf) delete entry.second;
    m_mapDataBaseBuf.clear();
    for (CDataBase* table : Retired()) delete table;
    Retired().clear();
    m_mapNPC.clear();
    m_mapTelePort.clear();
    m_mapMonster.clear();
}

CDataBase* CDataBaseSystem::GetDataBase(int id) const {
    if (id <= 0) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_mapDataBaseBuf.find(id);
    return it == m_mapDataBaseBuf.end() ? nullptr : it->second;
}

void CDataBaseSystem::Insert(CDataBase* table) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The first table of an id stays.
    if (!m_mapDataBaseBuf.emplace(table->GetID(), table).second) delete table;
}

void CDataBaseSystem::OpenAllDataSync() {
    for (int i = 0; i < s_nSyncLoadCount; ++i) {
        const DBLoadEntry& entry = s_dbToSyncLoad[i];
        if (entry.bAnsync) {
            cocos2d::CCLog("*********************errorlog**********: the table = %s id = %d  not sync",
                           entry.szFileName, entry.nID);
            continue;
        }
        CDataBase* table = new CDataBase(entry.nID);
        // A missing file leaves the table registered without rows.
        CDataBase::Util_OpenDBCFromTxt(entry.szFileName, table->GetDBCFile(), entry.szFolder, true);
        Insert(table);
    }
}

void CDataBaseSystem::LoadDataAnsync() {
    ++s_nWorkers;
    std::thread([] {
        OpenAllDataAnsync(nullptr);
        --s_nWorkers;
    }).detach();
}

void* CDataBaseSystem::OpenAllDataAnsync(void*) {
    CDataBaseSystem* self = s_pMe;
    if (!self) {
        cocos2d::CCLog("table loading: no registry");
        return nullptr;
    }
    for (int i = 0; i < s_nLoadCount; ++i) {
        const DBLoadEntry& entry = s_dbToLoad[i];
        if (!WorkerOwns(entry)) continue;
        CDataBase* table = new CDataBase(entry.nID);
        CDataBase::Util_OpenDBCFromTxt(entry.szFileName, table->GetDBCFile(), entry.szFolder, false);
        self->Insert(table);
    }
    self->BuildMapIndex(kMapNPCTable, self->m_mapNPC);
    self->BuildMapIndex(kMapTelePortTable, self->m_mapTelePort);
    self->BuildMapIndex(kMapMonsterTable, self->m_mapMonster);
    // Last: the main thread reads the tables and indexes once it sees the flag.
    m_bIsLoadDataOver.store(true, std::memory_order_release);
    return nullptr;
}

void CDataBaseSystem::BuildMapIndex(int tableId, MapRowIndex& index) {
    MapRowIndex built;
    if (CDataBase* table = GetDataBase(tableId)) {
        const int rows = table->GetRecordsNum();
        for (int line = 0; line < rows; ++line) {
            const DBC::FIELD* row = table->Search_LineNum_EQU(line);
            if (row) built[row[0].iValue / 1000].push_back(row);
        }
    }
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    index.swap(built);
}

void CDataBaseSystem::ClearTextInfo(int id) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_mapDataBaseBuf.find(id);
    if (it == m_mapDataBaseBuf.end()) return;
    it->second->GetDBCFile()->ClearInfo();
    Retired().push_back(it->second);
    m_mapDataBaseBuf.erase(it);
}

void CDataBaseSystem::ClearAllAnsync() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (int i = 0; i < s_nLoadCount; ++i) {
        const DBLoadEntry& entry = s_dbToLoad[i];
        if (!WorkerOwns(entry)) continue;
        ClearTextInfo(entry.nID);
    }
    // The indexes point into the cleared tables.
    m_mapNPC.clear();
    m_mapTelePort.clear();
    m_mapMonster.clear();
}

CDataBaseSystem::MapRowIndex CDataBaseSystem::GetMapNPCIndex() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_mapNPC;
}

CDataBaseSystem::MapRowIndex CDataBaseSystem::GetMapTelePortIndex() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_mapTelePort;
}

CDataBaseSystem::MapRowIndex CDataBaseSystem::GetMapMonsterIndex() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_mapMonster;
}

static std::vector<const DBC::FIELD*> RowsOf(const CDataBaseSystem::MapRowIndex& index, int mapId) {
    auto it = index.find(mapId);
    return it == index.end() ? std::vector<const DBC::FIELD*>() : it->second;
}

std::vector<const DBC::FIELD*> CDataBaseSystem::GetMapNPCRows(int mapId) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return RowsOf(m_mapNPC, mapId);
}

std::vector<const DBC::FIELD*> CDataBaseSystem::GetMapTelePortRows(int mapId) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return RowsOf(m_mapTelePort, mapId);
}

std::vector<const DBC::FIELD*> CDataBaseSystem::GetMapMonsterRows(int mapId) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return RowsOf(m_mapMonster, mapId);
}

// ---------------------------------------------------------------- the tables

const DBLoadEntry CDataBaseSystem::s_dbToSyncLoad[] = {
    {5034, "showclothes.txt", "Config", false},     {5035, "weaponshow.txt", "Config", false},
    {5036, "headshow.txt", "Config", false},        {5037, "swingshow.txt", "Config", false},
    {5042, "select_role.txt", "Config", false},     {5001, "server.txt", "Data", false},
    {1006, "scene_copy.txt", "Data", false},        {5002, "sound.txt", "Config", false},
    {5222, "MsgBoxInfo.txt", "Data", false},        {5233, "MsgBoxButtonPicture.txt", "Data", false},
    {5229, "ClientNotice.txt", "Data", false},      {5055, "specialsound.txt", "Config", false},
    {5056, "tousleeffect.txt", "Config", false},    {5068, "showactorbody.txt", "Config", false},
    {5098, "playericon.txt", "Config", false},      {5191, "fontcolor.txt", "Config", false},
    {5242, "ClientGlobalParam.txt", "Data", false}, {5250, "RoleSkill.txt", "Data", false},
    {5251, "UIPicture.txt", "Config", false},
};

const DBLoadEntry CDataBaseSystem::s_dbToLoad[] = {
    {5247, "DefaultModel.txt", "Data", true},
    {1, "Particle.txt", "Config", true},
    {5031, "skill_icon.txt", "Config", true},
    {1000, "actor.txt", "Config", true},
    {5027, "LoadingTips.txt", "Config", true},
    {1001, "weaponactor.txt", "Config", true},
    {1002, "npcactor.txt", "Config", true},
    {2000, "ridepetactor.txt", "Config", true},
    {2001, "mounts_effect.txt", "Config", true},
    {5039, "specailother.txt", "Config", true},
    {1003, "swing.txt", "Config", true},
    {5200, "DefaultModel.txt", "Config", true},
    {5016, "RoleName.txt", "Data", true},
    {5012, "buff.txt", "Config", true},
    {201, "npc_template.txt", "Data", true},
    {701, "scene_city.txt", "Data", true},
    {917, "scene_gate.txt", "Data", true},
    {3000, "ItemTemplate.txt", "Data", true},
    {304, "NPCShop.txt", "Data", true},
    {609, "QuestType.txt", "Data", true},
    {5243, "QuestTarget.txt", "Data", true},
    {5029, "skill.txt", "Data", true},
    {1004, "equip_res.txt", "Config", true},
    {6005, "camera_shake.txt", "Config", true},
    {6006, "camera_air.txt", "Config", true},
    {1008, "girl.txt", "Data", true},
    {1009, "pet.txt", "Data", true},
    {920, "copy_table.txt", "Data", true},
    {5003, "copy_story_talk.txt", "Data", true},
    {5004, "copy_story.txt", "Data", true},
    {926, "faction_system_notice.txt", "Data", true},
    {927, "friend_system_notice.txt", "Data", true},
    {928, "item_system_notice.txt", "Data", true},
    {1012, "skill_upgrade.txt", "Data", true},
    {929, "skill_system_notice.txt", "Data", true},
    {5230, "Tooltip.txt", "Data", true},
    {205, "MonsterTemplate.txt", "Data", true},
    {202, "npcselect.txt", "Data", true},
    {930, "consign_system_notice.txt", "Data", true},
    {5017, "Acupoint.txt", "Data", true},
    {931, "acupoint_system_notice.txt", "Data", true},
    {195, "crossmapwalk.txt", "Data", true},
    {5018, "titles.txt", "Data", true},
    {5026, "supertitles.txt", "Data", true},
    {5019, "ecshop.txt", "Data", true},
    {5205, "ecshop2.txt", "Data", true},
    {5069, "mapNPC.txt", "Data", true},
    {5070, "mapTelePort.txt", "Data", true},
    {5071, "mapMonster.txt", "Data", true},
    {5187, "mapFont.txt", "Data", true},
    {932, "Welfare_system_notice.txt", "Data", true},
    {5022, "WelfareHoliday.txt", "Data", true},
    {5023, "WelfarePracticeExp.txt", "Data", true},
    {5024, "WelfarePracticeChoose.txt", "Data", true},
    {5006, "AddStar.txt", "Data", true},
    {5028, "clone.txt", "Data", true},
    {5030, "skill_level.txt", "Data", true},
    {5038, "ride.txt", "Data", true},
    {5040, "Ride_Step.txt", "Data", true},
    {5041, "Ride_Step_Info.txt", "Data", true},
    {5043, "skillsound.txt", "Config", true},
    {5044, "monstersound.txt", "Config", true},
    {5067, "actorbody.txt", "Config", true},
    {5072, "SuitAttrib.txt", "Data", true},
    {5073, "AchieveData.txt", "Data", true},
    {5074, "AchieveAward.txt", "Data", true},
    {5075, "AchieveTitles.txt", "Data", true},
    {5076, "AchieveCondition.txt", "Data", true},
    {5078, "settextpic.txt", "Config", true},
    {5094, "pata.txt", "Data", true},
    {5087, "FactionBossInfo.txt", "Data", true},
    {5088, "FactionBossAward.txt", "Data", true},
    {5089, "FactionShop.txt", "Data", true},
    {5079, "Active.txt", "Data", true},
    {5080, "ActiveAward.txt", "Data", true},
    {5081, "BossInfo.txt", "Data", true},
    {5082, "BossChat.txt", "Data", true},
    {5083, "BossAward.txt", "Data", true},
    {5084, "FuBenClient.txt", "Data", true},
    {5085, "FuBenClient_npc.txt", "Data", true},
    {5086, "FuBenClient_awards.txt", "Data", true},
    {5090, "SecKill.txt", "Data", true},
    {5091, "BossIcon.txt", "Data", true},
    {5092, "QuestAward.txt", "Data", true},
    {5093, "ActiveIcon.txt", "Config", true},
    {5096, "ActvityAward.txt", "Data", true},
    {5097, "SkillBook.txt", "Data", true},
    {5099, "DownloadResourceAward.txt", "Data", true},
    {5100, "MaxSmithAttr.txt", "Data", true},
    {5101, "strongadd.txt", "Data", true},
    {5102, "npcIcon.txt", "Config", true},
    {5103, "monsterIcon.txt", "Config", true},
    {5105, "FBTalk.txt", "Data", true},
    {5110, "ItemConds.txt", "Data", true},
    {5111, "ItemStaitcAttrs.txt", "Data", true},
    {5113, "happyworker.txt", "Data", true},
    {5114, "SecretaryInfor.txt", "Data", true},
    {5107, "happyworkerPos.txt", "Data", true},
    {5106, "SecretaryPos.txt", "Data", true},
    {5108, "Achievesgift.txt", "Data", true},
    {5112, "hunshi.txt", "Data", true},
    {5115, "DiamondConfig.txt", "Data", true},
    {5116, "DiamondConfigAttrib.txt", "Data", true},
    {5117, "targetAward.txt", "Data", true},
    {5118, "changeagg.txt", "Data", true},
    {5119, "OpenServer.txt", "Data", true},
    {5120, "OnlineTimeAward.txt", "Data", true},
    {5123, "ItemqualityAttrs.txt", "Data", true},
    {5122, "LoginAward.txt", "Data", true},
    {5125, "Salary.txt", "Data", true},
    {5124, "investaward.txt", "Data", true},
    {5131, "notice.txt", "Data", true},
    {5132, "OpenSystem.txt", "Data", true},
    {5133, "GuildBuidingDesc.txt", "Data", true},
    {5134, "GuildBuiding.txt", "Data", true},
    {5135, "MammonPath.txt", "Data", true},
    {5136, "MammonEvent.txt", "Data", true},
    {5126, "pata2.txt", "Data", true},
    {5127, "pata2partner.txt", "Data", true},
    {5129, "deploy.txt", "Data", true},
    {5138, "pata2monster.txt", "Data", true},
    {5139, "staticmodel.txt", "Config", true},
    {5140, "showride.txt", "Config", true},
    {5141, "showrideeffect.txt", "Config", true},
    {5142, "help.txt", "Data", true},
    {5143, "ItemStrongAttr.txt", "Data", true},
    {5144, "batchuse.txt", "Data", true},
    {5145, "area.txt", "Data", true},
    {5146, "yxActive.txt", "Data", true},
    {5147, "HonourConfig.txt", "Data", true},
    {5148, "HonourProp.txt", "Data", true},
    {5150, "description.txt", "Data", true},
    {5151, "GameSharing.txt", "Config", true},
    {5152, "GoldEgg.txt", "Data", true},
    {5153, "present.txt", "Data", true},
    {5154, "aresshow.txt", "Data", true},
    {5155, "competitiveshow.txt", "Data", true},
    {5156, "competitiveAwardItem.txt", "Data", true},
    {5157, "competitivecondition.txt", "Data", true},
    {5158, "showhand.txt", "Config", true},
    {5165, "AirPlaneAward.txt", "Data", true},
    {5166, "materialsnotice.txt", "Data", true},
    {5167, "PartnerInfo.txt", "Data", true},
    {5171, "shacheng_role.txt", "Config", true},
    {5173, "magiceffect.txt", "Config", true},
    {5174, "fabao.txt", "Config", true},
    {5175, "NoobGuideSystem.txt", "Data", true},
    {5176, "NoobGuideEvent.txt", "Data", true},
    {5249, "NoobGuideCond.txt", "Data", true},
    {5237, "power.txt", "Data", true},
    {5232, "NoobGuideStencil.txt", "Data", true},
    {5177, "MagicItem.txt", "Data", true},
    {5178, "magiclevel.txt", "Data", true},
    {5179, "fabaoshow.txt", "Config", true},
    {5180, "magicbreadexp.txt", "Data", true},
    {5183, "vip.txt", "Data", true},
    {5186, "TimeOpenBagGrid.txt", "Data", true},
    {5188, "WorldCup.txt", "Data", true},
    {5189, "magicdes.txt", "Data", true},
    {5161, "ActiveIngotConsume.txt", "Data", true},
    {5192, "QuestQuality.txt", "Data", true},
    {5194, "RankingsMenu.txt", "Data", true},
    {5202, "system_notice.txt", "Data", true},
    {5203, "expense.txt", "Data", true},
    {5204, "PresentPrice.txt", "Data", true},
    {5206, "mood.txt", "Data", true},
    {5104, "packagereward.txt", "Data", true},
    {5207, "ClosedBetaTest.txt", "Data", true},
    {5208, "awarditem.txt", "Data", true},
    {5210, "SystemSetItem.txt", "Data", true},
    {5211, "OpenActivity.txt", "Data", true},
    {5212, "NoobGift.txt", "Data", true},
    {5214, "moonitem.txt", "Data", true},
    {5216, "SkillTrainScene.txt", "Data", true},
    {5219, "wifi.txt", "Data", true},
    {5220, "EquipStuff.txt", "Data", true},
    {5221, "bagshop.txt", "Data", true},
    {5223, "buffdes.txt", "Data", true},
    {5225, "MoreExp.txt", "Data", true},
    {5226, "MoreActive.txt", "Data", true},
    {5227, "TotolActive.txt", "Data", true},
    {5228, "HolidayActive.txt", "Data", true},
    {5231, "TopTitle.txt", "Data", true},
    {5235, "RechargeAwardData.txt", "Config", true},
    {5238, "FBNotUseExpCard.txt", "Data", true},
    {5239, "QuestOpUI.txt", "Data", true},
    {5240, "item_special.txt", "Data", true},
    {5241, "LeaveSceneCopyWaitTime.txt", "Data", true},
    {5245, "EquipLevel.txt", "Data", true},
    {5033, "Effect.txt", "Config", true},
    {5248, "MoreActiveAward.txt", "Data", true},
};

const int CDataBaseSystem::s_nSyncLoadCount = (int)(sizeof(s_dbToSyncLoad) / sizeof(s_dbToSyncLoad[0]));
const int CDataBaseSystem::s_nLoadCount = (int)(sizeof(s_dbToLoad) / sizeof(s_dbToLoad[0]));
