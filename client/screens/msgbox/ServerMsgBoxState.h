// The server message box (state 99, form "UI/ServerBox.xml"): a box the game server raises with
// a text, up to three buttons whose captions it chooses and an optional count-down; the pressed
// button is answered with command 91. A new box replaces the one on screen.
#pragma once

#include <string>

#include "uimanager/UIState.h"

class CServerMsgBoxState : public CUIState {
public:
    enum { kStateID = 99, kFormID = 102, kCmdMessageBox = 91 };

    CServerMsgBoxState() {}
    ~CServerMsgBoxState() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    // Hides the form and empties every field.
    void Release() override;
    // One count-down step per new wall-clock second.
    void Tick() override;

    void ShowMsgBox();
    void OnShowButton(int count);
    void SendMsgBoxReply(long long id, int answer, int tag);
    void OnClickButton1(UIEventEx* event);
    void OnClickButton2(UIEventEx* event);
    void OnClickButton3(UIEventEx* event);

    long long boxId = 0;
    std::string content;
    std::string buttonText[3];
    int countDown = -1;
    int replyTag = 0;
    int countDownStart = -1;
    int lastTickSecond = 0;
    int buttonReply[3] = {-1, -1, -1};
};

// The live screen of state 99; never null.
CServerMsgBoxState* GetServerBoxState();
