// The screen manager (kernel node "ui"): screens by state id, made on first use and kept for the
// run; showing, hiding, bulk release of hidden forms; named screen events at once or at the next
// UI tick; message boxes; layout-edit mode; colour lookup.
#pragma once

#include <list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "ClientNotice.h"
#include "UIFormFactory.h"
#include "UIState.h"
#include "core/SystemInterfaces.h"

// A named event waiting for the next UI tick.
struct UIEVENT {
    int nStateID;
    std::string strEventName;
    SParam param1, param2, param3, param4;
};

class CUIObjectManager : public tUserInterfaceSystem {
    KL_DECLARE_DYNAMIC(CUIObjectManager);

public:
    CUIObjectManager();
    ~CUIObjectManager() override;

    void Initial(void*) override {}
    void Tick() override;
    void Release() override;
    tUserInterface* NewObject(const char* className, int id, tUserInterface* parent) override;
    bool DestroyObject(tUserInterface* object) override;
    tUserInterface* FindObject(int id) override;
    int ClearAllObject();

    // The live screen, made on first use; null (logged) when no screen class exists.
    CUIState* GetState(int stateId);
    // The live screen or null; never makes one.
    CUIState* GetDialog(int stateId);
    CUIState* CreateState(int stateId);
    // Callers of the earlier manager: as GetState, but never null (an inert formless screen
    // stands in for ids whose screen is not built yet, so attribute writes go nowhere).
    CUIState* GetOrCreateState(int stateId);
    bool IsFormShow(int stateId);
    void ShowState(int stateId);
    void HideState(int stateId);
    void ShowOrHideState(int stateId);
    void CreateStateForm(int stateId);
    void OnCloseAll();
    void ReLoadUI();
    void removeAllHideState();
    void removeAllHideStateEx();
    void GetAlwaysShowState(std::vector<int>& out);
    void HideAllStateExceptWithParam(std::vector<int>& except);

    void CreateMessageBox(int boxId, std::string text, SParam p1, SParam p2, SParam p3, SParam p4);

    // ---- named screen events ----
    void SetEvent(int stateId, std::string name) { SetEvent(stateId, name, 0); }
    template <class A>
    void SetEvent(int stateId, std::string name, A a) {
        SetEvent(stateId, name, a, 0);
    }
    template <class A, class B>
    void SetEvent(int stateId, std::string name, A a, B b) {
        SetEvent(stateId, name, a, b, 0);
    }
    template <class A, class B, class C>
    void SetEvent(int stateId, std::string name, A a, B b, C c) {
        SetEvent(stateId, name, a, b, c, 0);
    }
    template <class A, class B, class C, class D>
    void SetEvent(int stateId, std::string name, A a, B b, C c, D d) {
        Deliver(stateId, name, Wrap(a), Wrap(b), Wrap(c), Wrap(d));
    }
    void SetNextLogicEvent(int stateId, std::string name) { SetNextLogicEvent(stateId, name, SParam(0)); }
    void SetNextLogicEvent(int stateId, std::string name, SParam a) { SetNextLogicEvent(stateId, name, a, SParam(0)); }
    void SetNextLogicEvent(int stateId, std::string name, SParam a, SParam b) {
        SetNextLogicEvent(stateId, name, a, b, SParam(0));
    }
    void SetNextLogicEvent(int stateId, std::string name, SParam a, SParam b, SParam c) {
        SetNextLogicEvent(stateId, name, a, b, c, SParam(0));
    }
    void SetNextLogicEvent(int stateId, std::string name, SParam a, SParam b, SParam c, SParam d);

    // ---- layout edit ----
    void SetEdit(bool on);
    void AddSelectedCtrl(int stateId, std::vector<std::string> path);
    void CtrlMoved(int keyCode);

    bool m_bEdit = false;
    std::map<int, tUserInterface*> m_mapObject;
    std::map<int, CUIState*> m_mapState;
    std::vector<std::string> m_vecSelectedCtrl;
    int m_nEditState = -1;
    std::list<UIEVENT> m_listNextEvent;

    static const int s_KeepFormStates[20];
    static const int s_AlwaysShowStates[21];
    static int s_nObjectSerial;
    static int s_nMoveStep;

private:
    static SParam Wrap(int v) { return SParam(v); }
    static SParam Wrap(unsigned char v) { return SParam((int)v); }
    static SParam Wrap(float v) { return SParam(v); }
    static SParam Wrap(double v) { return SParam((float)v); }
    static SParam Wrap(bool v) { return SParam(v); }
    static SParam Wrap(const std::string& v) { return SParam(v); }
    static SParam Wrap(const char* v) { return SParam(std::string(v ? v : "")); }
    static SParam Wrap(char* v) { return SParam(std::string(v ? v : "")); }
    static SParam Wrap(long long v) { return SParam(v); }
    static SParam Wrap(const SParam& v) { return v; }
    template <class E, class = typename std::enable_if<std::is_enum<E>::value>::type>
    static SParam Wrap(E v) {
        return SParam((int)v);
    }
    void Deliver(int stateId, const std::string& name, const SParam& a, const SParam& b, const SParam& c,
                 const SParam& d);
    void ReleaseForm(CUIState* state);
};

CUIObjectManager* UIManager();

// A colour-table index as nine digits RRRGGGBBB; "255255250" when unknown.
std::string getColor(std::string colorIndex);

// Takes message boxes instead of the message box screen: (box id, text, four values). Empty by
// default, so boxes are queued on the screen; an empty sink restores that.
typedef std::function<void(int, const std::string&, SParam, SParam, SParam, SParam)> MessageBoxSink;
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
