#include "screens/charsel/CharCreateState.h"

#include <cstdio>
#include <cstdlib>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCCommon.h"
#include "CCSprite.h"
#include "core/Common.h"
#include "core/DBCFile.h"
#include "core/GamePro_CharSel.h"
#include "core/GameProcedure.h"
#include "core/RFObj_Actor.h"
#include "core/RenderSystem.h"
#include "core/SoundEngine.h"
#include "modules/player/ModPlayer.h"
#include "modules/skill/ModSkill.h"
#include "net/NetCommon.h"
#include "object/GameClock.h"
#include "object/Object.h"
#include "object/SpecialSound.h"
#include "res/DataBaseSystem.h"
#include "res/LocalUserRecords.h"
#include "screens/charsel/CharSelectState.h"
#include "screens/charsel/LoadingState.h"
#include "screens/login/LoginState.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"
#include "world/ModTown.h"

namespace {

const char* const kDialog = "Dialog_CharSel";
const int kNameTable = 5016;
const int kClothesTable = 5034;
const int kWeaponTable = 5035;
// Every table the preview needs loaded, in the order they are fetched.
const int kPreviewTables[] = {5042, kClothesTable, kWeaponTable, 5037, 5068};

const int kButtonSound = 1;
const int kThunderSound = 40;
const int kNoSexBox = 12;
const int kEmptyNameBox = 13;
const int kBrokenBox = 128;
const int kShortNameNotice = 5;
const int kBlankNotice = 165;
const int kBackslashNotice = 166;
const int kMinNameCount = 4;

// The lightning flash (milliseconds from the strike or the last roll).
const std::int64_t kLightHide = 300;
const std::int64_t kLightLength = 5000;
const std::int64_t kLightRoll = 200;


const DBC::FIELD* Row(CDataBase* table, int key) { return table ? table->Search_Index_EQU(key) : nullptr; }

// A text cell, or an empty text when the column is not text or the cell is null.
std::string TextCell(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column >= table->GetFieldsNum()) return std::string();
    if (table->GetDBCFile()->GetFieldType(column) != DBC::T_STRING) return std::string();
    return row[column].pString ? row[column].pString : "";
}

int IntCell(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column >= table->GetFieldsNum()) return 0;
    if (table->GetDBCFile()->GetFieldType(column) != DBC::T_INT) return 0;
    return row[column].iValue;
}

CDataBase* Table(int id) {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(id) : nullptr;
}

bool PreviewTablesLoaded() {
    for (int id : kPreviewTables)
        if (!Table(id)) return false;
    return true;
}

int ClassVoice(int profession, int sex) {
    switch (profession) {
        case 1: return sex == 0 ? 38 : 39;
        case 2: return sex == 0 ? 41 : 42;
        case 3: return sex == 0 ? 43 : 44;
        default: return 0;
    }
}

// A value read as a number: an int, or the low 32 bits of a 64-bit int; other kinds give 0.
int NumberOf(const SParam& value) {
    if (value.GetType() == SPARAM_INT) return value.GetInt();
    if (value.GetType() == SPARAM_INT64) return (int)(unsigned int)(value.GetInt64() & 0xFFFFFFFFLL);
    return 0;
}

// Runs the screen's static preview when the entrance run ends. The actor's own completion
// callback would be called on its sprite; this object is a real target for the call instead.
class CEntranceDone : public cocos2d::CCObject {
public:
    void Done(cocos2d::CCNode* node, void* data) { CharCreateState()->ShowSeleteStaticModel(node, data); }
};

CEntranceDone* EntranceDone() {
    static CEntranceDone s_done;
    return &s_done;
}

}  // namespace

CCharCreateState::~CCharCreateState() {
    CUIState::Release();
    m_nSex = -1;
    ReleaseRender();
    ReleaseStaticRender();
}

// ---------------------------------------------------------------- life

void CCharCreateState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
    SYSTEM_STATE_BREAK_FLAG = false;
    SOCKET_BREAK_FLAG = false;
    LoadNames();
}

void CCharCreateState::LoadNames() {
    CDataBase* table = Table(kNameTable);
    if (!table) return;
    const int rows = table->GetRecordsNum();
    std::vector<std::string>* lists[3] = {&m_vecXing, &m_vecMing, &m_vecNvMing};
    for (int line = 0; line < rows; ++line) {
        const DBC::FIELD* row = table->Search_LineNum_EQU(line);
        if (!row) continue;
        for (int column = 0; column < 3; ++column) {
            const std::string cell = TextCell(table, row, column);
            if (cell.empty() || cell == "-1") continue;
            const std::string name = StringTrim(cell);
            if (!name.empty()) lists[column]->push_back(name);
        }
    }
}

void CCharCreateState::Release() {
    CUIState::Release();
    m_nSex = -1;
    ReleaseRender();
}

void CCharCreateState::OnClose() {
    m_bWaitEnterGame = false;
    PlayWaitAnima(false);
    ReleaseRender();
}

// ---------------------------------------------------------------- events

int CCharCreateState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    const int id = event->getEventID();
    if (id == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) OnShow(event);
        return 1;
    }
    if (event->getCtrlID() != kDialog || !event->getParam()) return 1;
    const std::string name = event->getParam()->getCtrlID();

    typedef int (CCharCreateState::*Handler)(UIEventEx*);
    static const struct {
        const char* name;
        Handler handler;
    } kClicks[] = {
        {"Button_OpenSound", &CCharCreateState::OnOpenSound}, {"Button_CloseSound", &CCharCreateState::OnCloseSound},
        {"Button_Create", &CCharCreateState::OnCreateRole},   {"Switch_Nan", &CCharCreateState::OnChoseMan},
        {"Switch_Nv", &CCharCreateState::OnChoseGirl},        {"Button_ChangeName", &CCharCreateState::OnChangeName},
        {"Button_Return", &CCharCreateState::OnReturn},       {"Button_War", &CCharCreateState::OnWar},
        {"Button_Fa", &CCharCreateState::OnFa},               {"Button_dao", &CCharCreateState::Ondao},
    };
    if (name == "EditBox_CharName") {
        switch (id) {
            case UIEVT_KEYBOARD_WILL_SHOW:
            case UIEVT_KEYBOARD_DID_SHOW:
            case UIEVT_KEYBOARD_WILL_HIDE:
            case UIEVT_KEYBOARD_DID_HIDE:
            case UIEVT_TEXT_CHANGED:
            case UIEVT_EDIT_TOUCHED:
                CUIEventRecord::shareUIEventRecord()->OnSystemKeyBoardShowOrHide(event, this);
                if (id == UIEVT_TEXT_CHANGED && CUIEventRecord::Allowed(event, this)) OnNameInputChange(event);
                break;
            default:
                break;
        }
        return 1;
    }
    for (const auto& click : kClicks) {
        if (name != click.name) continue;
        if (id == UIEVT_TOUCH_UP_IN && CUIEventRecord::Allowed(event, this)) (this->*click.handler)(event);
        return 1;
    }
    return 1;
}

int CCharCreateState::OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) {
    if (name == "SetRoleInfo")
        OnSetRoleInfo(p1, p2, p3, p4);
    else if (name == "RoleInitOver")
        OnStart(nullptr);
    return 1;
}

int CCharCreateState::OnShow(UIEventEx*) {
    CLoginState* login = LoginState();
    CSoundInfor sound;
    sound.m_nSound[0] = login->m_nMusicOn;
    sound.m_nSound[1] = login->m_nEffectOn;
    sound.ReadFromCSoundInfor();
    login->m_nMusicOn = sound.m_nSound[0];
    login->m_nEffectOn = sound.m_nSound[1];

    SYSTEM_STATE_BREAK_FLAG = false;
    SOCKET_BREAK_FLAG = false;
    const bool musicOn = login->m_nMusicOn == 1;
    SetAttr(ATTRIB_VISIBLE, !musicOn, kDialog, "Button_OpenSound");
    SetAttr(ATTRIB_VISIBLE, musicOn, kDialog, "Button_CloseSound");

    // The name table may still have been loading when the screen was set up.
    if (m_vecXing.empty() && m_vecMing.empty() && m_vecNvMing.empty()) LoadNames();

    m_nSex = std::rand() % 2;
    m_nProfession = std::rand() % 3 + 1;
    if (m_nSex != 0)
        OnChoseGirl(nullptr);
    else
        OnChoseMan(nullptr);
    OnChangeName(nullptr);
    if (m_nProfession == 3)
        Ondao(nullptr);
    else if (m_nProfession == 2)
        OnFa(nullptr);
    else
        OnWar(nullptr);
    return 1;
}

// ---------------------------------------------------------------- sound buttons

int CCharCreateState::OnOpenSound(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "Button_OpenSound");
    SetAttr(ATTRIB_VISIBLE, true, kDialog, "Button_CloseSound");
    if (CSoundEngine* sound = CGameProcedure::s_pSoundEngine) {
        sound->m_bEffectOn = true;
        sound->m_bMusicOn = true;
        sound->ResumeBackgroundMusic();
        sound->PlayBackgroundMusic(0, true);
    }
    CLoginState* login = LoginState();
    login->m_nMusicOn = 1;
    login->m_nEffectOn = 1;
    CSoundInfor record;
    record.m_nSound[0] = 1;
    record.m_nSound[1] = 1;
    record.SaveCSoundInfor();
    return 1;
}

int CCharCreateState::OnCloseSound(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    SetAttr(ATTRIB_VISIBLE, true, kDialog, "Button_OpenSound");
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "Button_CloseSound");
    if (CSoundEngine* sound = CGameProcedure::s_pSoundEngine) {
        sound->PauseBackgroundMusic();
        sound->m_bEffectOn = false;
        sound->m_bMusicOn = false;
        sound->StopAllEffect();
    }
    CLoginState* login = LoginState();
    login->m_nMusicOn = 0;
    login->m_nEffectOn = 0;
    CSoundInfor record;
    record.m_nSound[0] = 0;
    record.m_nSound[1] = 0;
    record.SaveCSoundInfor();
    return 1;
}

// ---------------------------------------------------------------- create, back, enter

int CCharCreateState::OnCreateRole(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    if (!CGameProcedure::IsCanEnterGame()) {
        m_bWaitEnterGame = true;
        PlayWaitAnima(true);
        SendMsgTips(2, "正在玩命加载资源，请稍后");
        return 0;
    }
    CUIObjectManager* ui = UIManager();
    if (m_nSex == -1) {
        PlayWaitAnima(false);
        if (ui) ui->CreateMessageBox(kNoSexBox, GetMsgBoxDescrib(kNoSexBox), SParam(), SParam(), SParam(), SParam());
        return 0;
    }
    SParam caption = GetAttr(ATTRIB_CAPTION, kDialog, "EditBox_CharName");
    const std::string text = caption.GetType() == SPARAM_STRING ? caption.stdString() : std::string();
    const int count = GetLogicCharCount(text);
    if (count < 1) {
        PlayWaitAnima(false);
        if (ui)
            ui->CreateMessageBox(kEmptyNameBox, GetMsgBoxDescrib(kEmptyNameBox), SParam(), SParam(), SParam(), SParam());
        cocos2d::CCLog("create role,name is NULL");
        return 0;
    }
    if (count < kMinNameCount) {
        PlayWaitAnima(false);
        ShowClientNotice(kShortNameNotice);
        return 0;
    }
    if (text.find('\\') != std::string::npos) {
        PlayWaitAnima(false);
        ShowClientNotice(kBackslashNotice);
        return 0;
    }
    PlayWaitAnima(true);
    LoadingState()->m_bShowClose = true;
    std::string name = text;
    ModPlayer()->Request_PlayerFirstInit(m_nProfession, &name[0], m_nSex);
    return 1;
}

int CCharCreateState::OnReturn(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    HideForm();
    if (UIManager()) UIManager()->ShowState(CCharSelectState::kStateID);
    return 1;
}

int CCharCreateState::OnStart(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    CGamePro_CharSel* proc = CGameProcedure::s_pProcCharSel;
    if (!proc || !proc->IsCanEnter()) {
        cocos2d::CCLog("No Role! please Create Role!");
        return 0;
    }
    ModTown()->Request_EnterTown(proc->GetTown());
    ModSkill()->Request_Skill_List();
    return 1;
}

// ---------------------------------------------------------------- per tick

void CCharCreateState::Tick() {
    if (!IsFormShow()) return;
    if (SOCKET_BREAK_FLAG && !SYSTEM_STATE_BREAK_FLAG && UIManager()) {
        UIManager()->CreateMessageBox(kBrokenBox, GetMsgBoxDescrib(kBrokenBox), SParam(), SParam(), SParam(),
                                      SParam());
        SOCKET_BREAK_FLAG = false;
    }
    if (m_bWaitEnterGame && CGameProcedure::IsCanEnterGame()) {
        OnCreateRole(nullptr);
        m_bWaitEnterGame = false;
    }
    ShowLightMove();
}

void CCharCreateState::ShowLightMove() {
    const std::int64_t elapsed = (std::int64_t)GetMSTime() - m_nLightStartTime;
    auto all = [this](bool show) {
        SetAttr(ATTRIB_VISIBLE, show, kDialog, "Pic_LoginLightblack");
        SetAttr(ATTRIB_VISIBLE, show, kDialog, "Ani_Fire1");
        SetAttr(ATTRIB_VISIBLE, show, kDialog, "Ani_Fire2");
    };
    if (elapsed >= kLightHide) all(false);
    if (m_bLightMove) {
        if (elapsed < kLightLength) {
            const bool window = (elapsed >= 1000 && elapsed <= 1200) || (elapsed >= 2000 && elapsed <= 2200) ||
                                (elapsed >= 3000 && elapsed <= 3200);
            SetAttr(ATTRIB_VISIBLE, window, kDialog, "Pic_LoginLightblack");
            return;
        }
        m_bLightMove = 0;
    } else if (elapsed < kLightRoll) {
        return;
    }
    if (std::rand() % 10 == 4) {
        all(true);
        PlaySpecialSound(kThunderSound, false);
        m_bLightMove = 1;
    } else {
        all(false);
    }
    m_nLightStartTime = (std::int64_t)GetMSTime();
}

void CCharCreateState::PlayWaitAnima(bool play) { SetAttr(ATTRIB_ANI_PLAY, play, kDialog, "Ani_Wait"); }

// ---------------------------------------------------------------- sex, class and name

int CCharCreateState::OnChoseMan(UIEventEx*) {
    m_nSex = 0;
    SetAttr(ATTRIB_SELECTED, true, kDialog, "Switch_Nan");
    SetAttr(ATTRIB_SELECTED, false, kDialog, "Switch_Nv");
    SetJobPicture();
    OnChangeName(nullptr);
    ShowSeleteRoleModel();
    return 1;
}

int CCharCreateState::OnChoseGirl(UIEventEx*) {
    m_nSex = 1;
    SetAttr(ATTRIB_SELECTED, false, kDialog, "Switch_Nan");
    SetAttr(ATTRIB_SELECTED, true, kDialog, "Switch_Nv");
    SetJobPicture();
    OnChangeName(nullptr);
    ShowSeleteRoleModel();
    return 1;
}

void CCharCreateState::SetJobPicture() {
    const int base = m_nSex == 1 ? 23000 : 22000;
    SetAttr(ATTRIB_PIC, GetUIPic(base + 10 * m_nSex + m_nProfession), kDialog, "Pictrue_Job");
}

namespace {
const char* const kClassButtons[3] = {"Button_War", "Button_Fa", "Button_dao"};
}

int CCharCreateState::OnWar(UIEventEx*) {
    for (int i = 0; i < 3; ++i) SetAttr(ATTRIB_SELECTED, i == 0, kDialog, kClassButtons[i]);
    m_nProfession = 1;
    SetAttr(ATTRIB_PIC, GetUIPic(24000 + m_nProfession), kDialog, "Pictrue_Read");
    SetJobPicture();
    ShowSeleteRoleModel();
    return 1;
}

int CCharCreateState::OnFa(UIEventEx*) {
    for (int i = 0; i < 3; ++i) SetAttr(ATTRIB_SELECTED, i == 1, kDialog, kClassButtons[i]);
    m_nProfession = 2;
    SetAttr(ATTRIB_PIC, GetUIPic(24000 + m_nProfession), kDialog, "Pictrue_Read");
    SetJobPicture();
    ShowSeleteRoleModel();
    return 1;
}

int CCharCreateState::Ondao(UIEventEx*) {
    for (int i = 0; i < 3; ++i) SetAttr(ATTRIB_SELECTED, i == 2, kDialog, kClassButtons[i]);
    m_nProfession = 3;
    SetAttr(ATTRIB_PIC, GetUIPic(24000 + m_nProfession), kDialog, "Pictrue_Read");
    SetJobPicture();
    ShowSeleteRoleModel();
    return 1;
}

namespace {
std::string Draw(const std::vector<std::string>& list) {
    if (list.empty()) return std::string();
    return list[(size_t)std::rand() % list.size()];
}
}  // namespace

std::string CCharCreateState::GetXing() { return Draw(m_vecXing); }
std::string CCharCreateState::GetMing() { return Draw(m_vecMing); }
std::string CCharCreateState::GetNvMing() { return Draw(m_vecNvMing); }

int CCharCreateState::OnChangeName(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    const std::string surname = GetXing();
    const std::string given = m_nSex != 0 ? GetNvMing() : GetMing();
    SetAttr(ATTRIB_CAPTION, GBKToUtf8(surname + given), kDialog, "EditBox_CharName");
    SetAttr(ATTRIB_VISIBLE, !m_bChangeNameFlip, kDialog, "Button_ChangeName", "Static_CreateChar_1");
    SetAttr(ATTRIB_VISIBLE, m_bChangeNameFlip, kDialog, "Button_ChangeName", "Static_CreateChar_2");
    m_bChangeNameFlip = !m_bChangeNameFlip;
    return 1;
}

void CCharCreateState::OnNameInputChange(UIEventEx*) {
    SParam caption = GetAttr(ATTRIB_CAPTION, kDialog, "EditBox_CharName");
    const std::string text = caption.GetType() == SPARAM_STRING ? caption.stdString() : std::string();
    if (text.find(' ') == std::string::npos) return;
    ShowClientNotice(kBlankNotice);
    SetAttr(ATTRIB_CAPTION, std::string(), kDialog, "EditBox_CharName");
}

void CCharCreateState::OnSetRoleInfo(SParam, SParam b, SParam c, SParam d) {
    const bool female = NumberOf(b) != 0;
    if (female) {
        SetAttr(ATTRIB_VISIBLE, true, kDialog, "Static_CharSel", "Static_ZhanShi_Nv");
        SetAttr(ATTRIB_VISIBLE, false, kDialog, "Static_CharSel", "Static_ZhanShi_Nan");
    } else {
        SetAttr(ATTRIB_VISIBLE, true, kDialog, "Static_CharSel", "Static_ZhanShi_Nan");
        SetAttr(ATTRIB_VISIBLE, false, kDialog, "Static_CharSel", "Static_ZhanShi_Nv");
    }
    SetAttr(ATTRIB_CAPTION, GBKToUtf8(c.stdString()), kDialog, "Static_CharSel", "Static_Role_Name");
    char level[16];
    std::snprintf(level, sizeof level, "%d", NumberOf(d));
    SetAttr(ATTRIB_CAPTION, std::string(level), kDialog, "Static_CharSel", "Static_Role_Level");
    SetAttr(ATTRIB_ENABLED, false, kDialog, "Static_CharSel", "Button_Create");
}

// ---------------------------------------------------------------- role preview

bool CCharCreateState::BuildModel(CRFObj_Actor* actor, int key, bool entrance, const char* bodyCtrl,
                                  const char* weaponCtrl) {
    CDataBase* clothes = Table(kClothesTable);
    CDataBase* weapons = Table(kWeaponTable);
    const DBC::FIELD* body = Row(clothes, key);
    const DBC::FIELD* weapon = Row(weapons, key);
    if (!actor || !body) return false;

    const std::string folder = TextCell(clothes, body, 3);
    const std::string model = TextCell(clothes, body, 4);
    const int frames = IntCell(clothes, body, 5);
    const int frameMs = IntCell(clothes, body, 6);
    const int repeat = entrance ? 1 : -1;
    actor->Actor_SetFile(folder.c_str(), "", frames, model.c_str(), false, repeat, frameMs, entrance, nullptr,
                         nullptr, SENCELAYER_CURSOR, 1.0f, false);
    if (!weapon) {
        actor->Detach_Object();
        SetAttr(ATTRIB_CHANGE_SPRITE, 0, kDialog, weaponCtrl);
    } else {
        const int first = m_nSex == 1 ? 7 : 4;
        const std::string weaponModel = TextCell(weapons, weapon, first);
        actor->Actor_SetWeapon(TextCell(weapons, weapon, 3).c_str(), "", IntCell(weapons, weapon, first + 1),
                               weaponModel.c_str(), false, repeat, IntCell(weapons, weapon, first + 2), entrance, 1.0f,
                               false, -1, false, nullptr, 0, 0, SENCELAYER_BEYOND);
    }
    if (CRFObj_Actor* weaponActor = dynamic_cast<CRFObj_Actor*>(actor->AttachObjNode()))
        if (weaponActor->GetBodySprite()) SetAttr(ATTRIB_CHANGE_SPRITE, (void*)weaponActor->GetBodySprite(), kDialog, weaponCtrl);
    cocos2d::CCSprite* sprite = actor->GetBodySprite();
    if (sprite) SetAttr(ATTRIB_CHANGE_SPRITE, (void*)sprite, kDialog, bodyCtrl);

    // The static model follows once the single run has played: its frames and the closing frame.
    if (entrance && sprite && actor->GetCurAction() && frames > 0) {
        const float run = (float)(frames + 1) * (float)frameMs / 1000.0f;
        sprite->runAction(cocos2d::CCSequence::createWithTwoActions(
            cocos2d::CCDelayTime::create(run),
            cocos2d::CCCallFuncND::create(EntranceDone(), callfuncND_selector(CEntranceDone::Done), nullptr)));
    }
    return true;
}

void CCharCreateState::ShowSeleteRoleModel() {
    ReleaseRender();
    ReleaseStaticRender();
    if (!PreviewTablesLoaded()) return;

    StopSound(CharSelectState()->m_nRoleSound);
    StopSound(m_nRoleSound);
    if (const int voice = ClassVoice(m_nProfession, m_nSex)) m_nRoleSound = PlaySpecialSound(voice, false);

    const int key = m_nProfession * 100 + m_nSex + 10001;
    if (!m_pRoleRender && CGameProcedure::s_pGfxSystem)
        m_pRoleRender = dynamic_cast<CRFObj_Actor*>(CGameProcedure::s_pGfxSystem->New_EntityObject(tEntityNode::ETYPE_ACTOR));
    BuildModel(m_pRoleRender, key, true, "Model_Pic_role", "Model_Pic_role_Weapon");
}

void CCharCreateState::ShowSeleteStaticModel(cocos2d::CCNode*, void*) {
    ReleaseRender();
    if (!PreviewTablesLoaded()) return;
    const int key = m_nProfession * 100 + m_nSex + 20001;
    if (!m_pStaticRender && CGameProcedure::s_pGfxSystem)
        m_pStaticRender =
            dynamic_cast<CRFObj_Actor*>(CGameProcedure::s_pGfxSystem->New_EntityObject(tEntityNode::ETYPE_ACTOR));
    BuildModel(m_pStaticRender, key, false, "Model_Pic_role1", "Model_Pic_role_Weapon1");
}

void CCharCreateState::ReleaseRender() {
    if (!m_pRoleRender) return;
    m_pRoleRender->Destroy();
    m_pRoleRender = nullptr;
    for (const char* name : {"Model_Pic_role_Weapon", "Model_Pic_role_Swing", "Model_Pic_role_BodyEffect", "Model_Pic_role"})
        SetAttr(ATTRIB_CHANGE_SPRITE, 0, kDialog, name);
}

void CCharCreateState::ReleaseStaticRender() {
    if (!m_pStaticRender) return;
    m_pStaticRender->Destroy();
    m_pStaticRender = nullptr;
    for (const char* name : {"Model_Pic_role_Weapon1", "Model_Pic_role_BodyEffect1", "Model_Pic_role1"})
        SetAttr(ATTRIB_CHANGE_SPRITE, 0, kDialog, name);
}

// ---------------------------------------------------------------- accessor

CCharCreateState* CharCreateState() {
    CUIObjectManager* ui = UIManager();
    if (CCharCreateState* screen = ui ? dynamic_cast<CCharCreateState*>(ui->GetState(CCharCreateState::kStateID)) : nullptr)
        return screen;
    // Before the screen manager exists: a formless screen, so attribute writes go nowhere.
    static CCharCreateState s_formless;
    return &s_formless;
}
