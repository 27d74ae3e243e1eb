// The own character's attribute changes (state 122): each change is told at once, a gain in
// colour 020 and a loss in colour 001, as a chat system line or, for combat power, as a client
// notice. The form of the state is never shown; the screen only carries the entry points the
// player module calls around each batch of changes.
#pragma once

#include <string>
#include <vector>

#include "uimanager/UIState.h"

// Whether the own character's job is told about a change of this attribute.
bool IsJobMessage(int attribute);

class CAttribChangeMessage : public CUIState {
public:
    enum { kStateID = 122, kFormID = 123 };

    CAttribChangeMessage() {}
    ~CAttribChangeMessage() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override { CUIState::Release(); }
    void Tick() override {}
    void OnClose(UIEventEx*) override {}

    void Clear() {}
    void AddMessageValue(int attribute, float delta, bool toNotice);
    void ShowEnd();

    bool m_bShowEnd = false;
    long long m_nShowEndTime = 0;
    std::vector<std::string> m_vecMsg;
};

CAttribChangeMessage* AttribChangeMessage();
