// The screen manager (node "ui") and client notices.
// Least version: what start-up, the loop and the core helpers call; the screen-manager work
// completes it.
#pragma once

#include <string>

#include "core/SystemInterfaces.h"

class CUIObjectManager : public tUserInterfaceSystem {
    KL_DECLARE_DYNAMIC(CUIObjectManager);

public:
    void Initial(void*) override {}
    void Tick() override {}
    void Release() override {}
    tUserInterface* NewObject(const char*, int, tUserInterface*) override { return nullptr; }
    bool DestroyObject(tUserInterface*) override { return true; }
    tUserInterface* FindObject(int) override { return nullptr; }

    // Whether the screen of that state id exists and its form is visible.
    bool IsFormShow(int) { return false; }
};

// The screen manager of the kernel.
CUIObjectManager* UIManager();

// Client notice by id; the text comes from the client-notice table.
void ShowClientNotice(int id);
// A ready UTF-8 text as a client notice.
void ShowClientNotice(std::string text);
