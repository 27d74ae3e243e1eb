// The character creation screen (state 3, form 3 "UI/CharSelForm.xml", dialog "Dialog_CharSel"):
// sex and class choice with their pictures and role preview, a random name from the name table,
// the checks on the typed name and the create request, the sound buttons, the lightning flash and
// the way back to the selection screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uimanager/UIState.h"

namespace cocos2d {
class CCNode;
}
class CRFObj_Actor;
class UIEventEx;

class CCharCreateState : public CUIState {
public:
    enum { kStateID = 3, kFormID = 3 };

    CCharCreateState() {}
    ~CCharCreateState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    int OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) override;

    // Handlers of the dialog's controls; the event is not read.
    int OnShow(UIEventEx* event);
    int OnOpenSound(UIEventEx* event);
    int OnCloseSound(UIEventEx* event);
    // 1 when the create request was sent.
    int OnCreateRole(UIEventEx* event);
    int OnReturn(UIEventEx* event);
    // "RoleInitOver": 1 when the enter requests were sent.
    int OnStart(UIEventEx* event);
    // The world is left: the waiting state and the preview end.
    void OnClose();
    using CUIState::OnClose;

    // Sex and class choices, the random name, the blank check, the role-information panel.
    int OnChoseMan(UIEventEx* event);
    int OnChoseGirl(UIEventEx* event);
    int OnWar(UIEventEx* event);
    int OnFa(UIEventEx* event);
    int Ondao(UIEventEx* event);
    int OnChangeName(UIEventEx* event);
    // One random entry of the list (GBK), or an empty text for an empty list.
    std::string GetXing();
    std::string GetMing();
    std::string GetNvMing();
    void OnNameInputChange(UIEventEx* event);
    void OnSetRoleInfo(SParam a, SParam b, SParam c, SParam d);

    // Role preview: the entrance model plays once with the class voice, then the static model loops.
    void ShowSeleteRoleModel();
    // End of the entrance run: the static model replaces the entrance model.
    void ShowSeleteStaticModel(cocos2d::CCNode* node, void* data);
    void ReleaseRender();
    void ReleaseStaticRender();

    // One step of the lightning flash; the screen's tick runs it while the form is shown.
    void ShowLightMove();
    // Starts or stops "Ani_Wait".
    void PlayWaitAnima(bool play);

    std::vector<std::string> m_vecXing;
    std::vector<std::string> m_vecMing;
    std::vector<std::string> m_vecNvMing;
    int m_nSex = -1;
    int m_nProfession = -1;
    bool m_bChangeNameFlip = false;
    bool m_bWaitEnterGame = false;
    std::int64_t m_nLightStartTime = 0;
    int m_bLightMove = 0;
    int m_nRoleSound = -1;
    CRFObj_Actor* m_pRoleRender = nullptr;
    CRFObj_Actor* m_pStaticRender = nullptr;

private:
    // Reads the name table into the three lists.
    void LoadNames();
    // "Pictrue_Job" for the current sex and class.
    void SetJobPicture();
    // Plays the class's body and weapon on an actor; false when the body row is missing.
    bool BuildModel(CRFObj_Actor* actor, int key, bool entrance, const char* bodyCtrl, const char* weaponCtrl);
};

// The live creation screen (state 3), made through the screen manager on first use.
CCharCreateState* CharCreateState();
