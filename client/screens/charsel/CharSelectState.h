// The character-selection screen (state 2, form "UI/CharSelectForm.xml"): the account's roles
// in three slots, the selected role's preview (an entrance run, then a looping standing model),
// entering the game, deleting a role, going to creation or back to the login.
#pragma once

#include <string>

#include "uimanager/UIState.h"

namespace cocos2d {
class CCNode;
}
class CRFObj_Actor;
class UIEventEx;

struct SelectRoleInfo {
    int nRoleID = -1;  // at least 1 for a role; -1 an empty slot
    char szName[32] = {};
    int nParam = -1;  // kept, never read
    int nSex = -1;
    int nLevel = -1;
    int nJob = -1;
    int nReincarnation = -1;
};

class CCharSelectState : public CUIState {
public:
    enum { kStateID = 2, kFormID = 2 };
    static const int kSlots = 3;

    CCharSelectState();
    ~CCharSelectState() override;

    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    int ProcessEvent(UIEventEx* event) override;

    // The shown handler: flags cleared, slots drawn, the remembered role preselected, the
    // server caption and the sound switches applied. 0 when the server table is missing.
    int OnShow(UIEventEx* event);

    void SetSelectRoleInfoClear();
    // Slot 0 to 2; a level below 1 is kept as 1, the name cut to 31 bytes.
    void AddRole(SelectRoleInfo info, int index);
    void SetSelectRoleInfo(SelectRoleInfo& info, int index);
    void SetEnterGameEnable(bool enable);
    // 1 when the slot was selected; 0 for an index outside 0..2 or an empty slot.
    int OnSelect(UIEventEx* event, int index);
    // 0 when it stopped before the request stage, 1 otherwise.
    int OnEnterGame(UIEventEx* event);
    void OnDeleteRole(UIEventEx* event);
    void UpdateUI();
    // After the server confirmed a deletion: the role leaves its slot, the last one is selected.
    void UpdateUI(int deletedRoleId);
    void SortRole(int unused, int index);
    int OnCloseSelect(UIEventEx* event);

    // The preview of the selected slot.
    void ShowSeleteRoleModel();
    // The entrance run's completion: the standing model of the slot selected now.
    void ShowSeleteStaticRoleModel(cocos2d::CCNode* node, void* data);
    void ReleaseRender();
    void ReleaseStaticRender();
    // One step of the lightning flash.
    void ShowLightMove();

    const SelectRoleInfo& Role(int slot) const { return m_RoleInfo[slot >= 0 && slot < kSlots ? slot : 0]; }
    CRFObj_Actor* RoleRender(int slot) const { return slot >= 0 && slot < kSlots ? m_pRoleRender[slot] : nullptr; }
    CRFObj_Actor* StaticRender(int slot) const {
        return slot >= 0 && slot < kSlots ? m_pStaticRender[slot] : nullptr;
    }

    // The pseudo-random source of the flash's rolls (tests put a fixed one here).
    static int (*s_pfnRandom)();

    int m_nRoleSound = -1;
    int m_nChoseRoleID = 0;
    int m_nChoseIndex = 0;
    int m_bLightMove = 0;
    SelectRoleInfo m_RoleInfo[kSlots];
    int m_nUserID = 0;
    bool m_bWaitEnterGame = false;
    CRFObj_Actor* m_pRoleRender[kSlots] = {};
    CRFObj_Actor* m_pStaticRender[kSlots] = {};
    long long m_nLightStartTime = 0;
    long long m_nNextEnterTime = 0;

private:
    // The slot holding the selected role, 0 when none does.
    int ChosenSlot() const;
    void ClearPreview(const std::string& node);
    // Body and weapon of one model into the node's pictures; false without a body row.
    bool BuildModel(CRFObj_Actor*& actor, int key, const SelectRoleInfo& role, int repeat, bool closeLoop,
                    const std::string& node);
};

// The live screen of state 2; never null.
CCharSelectState* CharSelectState();
