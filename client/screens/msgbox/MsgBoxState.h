// The message box screen (state 26): the one question box of the game. Boxes are asked by id
// through CUIObjectManager::CreateMessageBox, wait in a queue, and are shown one at a time as the
// new-player guide reaches their entries; the box's row of MsgBoxInfo.txt (table 5222) fixes its
// type, title, button pictures and the named callbacks that get the caller's four values back.
// There is no fixed form: each box builds the form of its type (23 to 26).
#pragma once

#include <list>
#include <map>
#include <string>

#include "uimanager/MarkupText.h"
#include "uimanager/UICallBack.h"
#include "uimanager/UIState.h"

// One waiting box.
struct CMsgBox {
    int id = -1;
    std::string text;
    SParam params[4];
};

// A no-show-again record.
struct CheckMsgBox {
    int id = 0;
    bool noShowAgain = false;
};

class CMsgBoxState : public CUIState {
public:
    enum { kStateID = 26, kDefaultMaxQueue = 200 };

    CMsgBoxState() {}
    ~CMsgBoxState() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override { CUIState::Initial(manager, stateId); }
    void Release() override { CUIState::Release(); }
    void Tick() override {}
    void OnClose(UIEventEx* event) override;

    // Asks for a box: refused (logged) or queued with a guide entry.
    void CreateBox(int id, std::string text, SParam a1, SParam a2, SParam a3, SParam a4);
    // The guide reached the entry of this box id: shows that waiting box.
    void ShowBox(int id);
    // Builds and shows one box.
    void ShowBox(int id, std::string text, SParam a1, SParam a2, SParam a3, SParam a4);
    // The current-box record back to "no box"; form, queue and records untouched.
    void ClearMsgBox();
    // Column 1 of the picture row of MsgBoxButtonPicture.txt (table 5233); empty when missing.
    std::string GetMsgBoxButtonPicture(int pictureId);
    bool IsShowing(int id);
    bool IsNoShowAgain(int id);
    // Going back to login or changing character: waiting boxes and records gone, form hidden.
    void ReleaseMsgBox();

    void OnEnter(UIEventEx* event);
    void OnCancel(UIEventEx* event);
    void OnClickCheck(UIEventEx* event);

    // How many boxes may wait; past it the newest request is dropped.
    void SetMaxQueued(int most) { m_nMaxQueued = most < 1 ? 1 : most; }
    int GetMaxQueued() const { return m_nMaxQueued; }

    // How answers find the callback a row names: the game's callback table (G_UICallBackFunc);
    // tests put a finder of their own here.
    static UICallBack (*s_pFindCallBack)(std::string name);

    int curBoxType = 0;
    int curBoxId = 0;
    std::string curTitle;
    std::string curText;
    SParam curParams[4];
    std::list<CMsgBox> boxQueue;
    std::map<int, CheckMsgBox> checkMap;

private:
    // A box is on display and its answer has not run yet.
    bool Answerable();
    // The text control of the current type, as a path under Static_BG.
    void SetContent(int attrib, SParam value);
    int m_nMaxQueued = kDefaultMaxQueue;
    // A callback of this box is running: answers that arrive meanwhile are ignored.
    bool m_bAnswering = false;
};

// The live screen of state 26; never null.
CMsgBoxState* MsgBoxState();

