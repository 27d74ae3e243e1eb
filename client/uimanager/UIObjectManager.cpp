#include "UIObjectManager.h"

#include <algorithm>
#include <cstdlib>

#include "CCCommon.h"
#include "UIEventRecord.h"
#include "UIStateFactory.h"
#include "core/GameProcedure.h"
#include "core/Kernel.h"
#include "res/DataBaseSystem.h"
#include "screens/msgbox/MsgBoxState.h"

KL_IMPLEMENT_DYNAMIC(CUIObjectManager, &tUserInterfaceSystem::m_classtUserInterfaceSystem)

namespace {

CUIObjectManager* s_pMe = nullptr;

// Empty in the product: boxes go to the message box screen. Tests may take them instead.
MessageBoxSink& BoxSink() {
    static MessageBoxSink sink;
    return sink;
}

}  // namespace

const int CUIObjectManager::s_KeepFormStates[20] = {45, 37, 173, 13, 94, 6, 8, 65, 14, 189,
                                                    208, 67, 39, 121, 205, 139, 214, 217, 211, 215};
const int CUIObjectManager::s_AlwaysShowStates[21] = {5, 183, 13, 45, 65, 182, 151, 83, 67, 39, 54,
                                                      202, 1, 175, 189, 184, 211, 214, 217, 215, 216};
int CUIObjectManager::s_nObjectSerial = 100;
int CUIObjectManager::s_nMoveStep = 1;

CUIObjectManager::CUIObjectManager() { s_pMe = this; }

CUIObjectManager::~CUIObjectManager() {
    ClearAllObject();
    // Screens live as long as their manager; taken out first so that none is found half gone.
    std::map<int, CUIState*> states;
    states.swap(m_mapState);
    for (auto& entry : states) {
        entry.second->RemoveForm();
        delete entry.second;
    }
    if (s_pMe == this) s_pMe = nullptr;
    m_listNextEvent.clear();
}

CUIObjectManager* UIManager() { return s_pMe; }

void CUIObjectManager::Release() { ClearAllObject(); }

// ---- registry (stays empty in this game) ----

tUserInterface* CUIObjectManager::FindObject(int id) {
    auto it = m_mapObject.find(id);
    return it == m_mapObject.end() ? nullptr : it->second;
}

tUserInterface* CUIObjectManager::NewObject(const char* className, int id, tUserInterface* parent) {
    (void)parent;
    if (id != -1)
        if (tUserInterface* found = FindObject(id)) return found;
    ++s_nObjectSerial;
    // No UI-object classes are registered with the kernel: the request is logged and refused.
    cocos2d::CCLog("ui object class %s (%d) is not known", className ? className : "", s_nObjectSerial);
    return nullptr;
}

bool CUIObjectManager::DestroyObject(tUserInterface* object) {
    if (!object) return true;
    for (auto it = m_mapObject.begin(); it != m_mapObject.end(); ++it)
        if (it->second == object) {
            m_mapObject.erase(it);
            break;
        }
    return true;
}

int CUIObjectManager::ClearAllObject() {
    m_mapObject.clear();
    return 0;
}

// ---- screens ----

CUIState* CUIObjectManager::CreateState(int stateId) {
    CState* made = UIStateFactory()->GetState(stateId);
    CUIState* state = dynamic_cast<CUIState*>(made);
    if (!state) {
        delete made;
        cocos2d::CCLog(" no state ");
        return nullptr;
    }
    m_mapState[stateId] = state;
    state->Initial(this, stateId);
    return state;
}

CUIState* CUIObjectManager::GetDialog(int stateId) {
    auto it = m_mapState.find(stateId);
    return it == m_mapState.end() ? nullptr : it->second;
}

CUIState* CUIObjectManager::GetState(int stateId) {
    CUIState* state = GetDialog(stateId);
    if (!state) state = CreateState(stateId);
    if (!state) cocos2d::CCLog("error state null!!! id:%d", stateId);
    return state;
}

CUIState* CUIObjectManager::GetOrCreateState(int stateId) {
    if (CUIState* state = GetState(stateId)) return state;
    static CUIState s_inert;
    return &s_inert;
}

bool CUIObjectManager::IsFormShow(int stateId) {
    CUIState* state = GetDialog(stateId);
    return state && state->IsFormShow();
}

void CUIObjectManager::ShowState(int stateId) {
    CUIState* state = GetDialog(stateId);
    if (!state) state = CreateState(stateId);
    if (state) state->ShowForm();
}

void CUIObjectManager::HideState(int stateId) {
    if (CUIState* state = GetDialog(stateId)) state->HideForm();
}

void CUIObjectManager::ShowOrHideState(int stateId) {
    CUIState* state = GetDialog(stateId);
    if (state && state->IsFormShow())
        state->HideForm();
    else if (state)
        state->ShowForm();
    else
        ShowState(stateId);
}

void CUIObjectManager::CreateStateForm(int stateId) {
    CUIState* state = GetDialog(stateId);
    if (!state) state = CreateState(stateId);
    if (!state) return;
    state->CreateForm();
    state->HideForm();
}

namespace {

// Ascending id, looking the next id up after each visit: a screen made during the walk is
// visited exactly when its id lies above the one being served.
template <class F>
void ForEachState(std::map<int, CUIState*>& states, F f) {
    for (auto it = states.begin(); it != states.end();) {
        const int key = it->first;
        f(it->second);
        it = states.upper_bound(key);
    }
}

}  // namespace

void CUIObjectManager::OnCloseAll() {
    ForEachState(m_mapState, [](CUIState* state) {
        if (state->IsFormShow()) state->OnClose(nullptr);
    });
}

void CUIObjectManager::ReLoadUI() {
    ForEachState(m_mapState, [](CUIState* state) { state->ReLoadForm(); });
}

void CUIObjectManager::ReleaseForm(CUIState* state) { state->CUIState::RemoveForm(); }

void CUIObjectManager::removeAllHideState() {
    std::vector<int> ids;
    for (auto& entry : m_mapState) {
        const int* end = s_KeepFormStates + 20;
        if (!entry.second->IsFormShow() && std::find(s_KeepFormStates, end, entry.first) == end)
            ids.push_back(entry.first);
    }
    for (int id : ids) ReleaseForm(m_mapState[id]);
}

void CUIObjectManager::removeAllHideStateEx() {
    std::vector<int> ids;
    for (auto& entry : m_mapState)
        if (!entry.second->IsFormShow()) ids.push_back(entry.first);
    for (int id : ids) ReleaseForm(m_mapState[id]);
}

void CUIObjectManager::GetAlwaysShowState(std::vector<int>& out) {
    out.assign(s_AlwaysShowStates, s_AlwaysShowStates + 21);
}

void CUIObjectManager::HideAllStateExceptWithParam(std::vector<int>& except) {
    for (auto& entry : m_mapState) {
        auto found = std::find(except.begin(), except.end(), entry.first);
        if (found != except.end()) {
            except.erase(found);
            continue;
        }
        if (entry.first != 5 && entry.second->IsFormShow()) entry.second->HideForm();
    }
}

void CUIObjectManager::Tick() {
    CUIEventRecord::shareUIEventRecord()->logic();
    ForEachState(m_mapState, [](CUIState* state) { state->Tick(); });
    // Handlers may append while the queue is walked; those entries are delivered in this walk.
    for (auto it = m_listNextEvent.begin(); it != m_listNextEvent.end(); ++it) {
        UIEVENT e = *it;
        SetEvent<SParam, SParam, SParam, SParam>(e.nStateID, e.strEventName, e.param1, e.param2, e.param3,
                                                 e.param4);
    }
    m_listNextEvent.clear();
}

void CUIObjectManager::Deliver(int stateId, const std::string& name, const SParam& a, const SParam& b,
                               const SParam& c, const SParam& d) {
    if (stateId == -1) {
        ForEachState(m_mapState, [&](CUIState* state) { state->OnEvent(name, a, b, c, d); });
        return;
    }
    if (CUIState* state = GetDialog(stateId)) state->OnEvent(name, a, b, c, d);
}

void CUIObjectManager::SetNextLogicEvent(int stateId, std::string name, SParam a, SParam b, SParam c, SParam d) {
    if (!m_listNextEvent.empty()) {
        const UIEVENT& last = m_listNextEvent.back();
        if (last.nStateID == stateId && last.strEventName == name && last.param1.IsEqual(a) &&
            last.param2.IsEqual(b) && last.param3.IsEqual(c) && last.param4.IsEqual(d))
            return;
    }
    m_listNextEvent.push_back(UIEVENT{stateId, name, a, b, c, d});
}

void CUIObjectManager::CreateMessageBox(int boxId, std::string text, SParam p1, SParam p2, SParam p3, SParam p4) {
    if (BoxSink()) {
        BoxSink()(boxId, text, p1, p2, p3, p4);
        return;
    }
    MsgBoxState()->CreateBox(boxId, text, p1, p2, p3, p4);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    MessageBoxSink old = BoxSink();
    BoxSink() = std::move(sink);
    return old;
}

// ---- layout edit ----

void CUIObjectManager::SetEdit(bool on) {
    const bool was = m_bEdit;
    m_bEdit = on;
    if (was && !on)
        if (CUIState* state = GetDialog(m_nEditState)) state->ReStoreForm();
}

void CUIObjectManager::AddSelectedCtrl(int stateId, std::vector<std::string> path) {
    m_nEditState = stateId;
    m_vecSelectedCtrl = path;
}

void CUIObjectManager::CtrlMoved(int keyCode) {
    if (keyCode < 37 || keyCode > 40 || m_vecSelectedCtrl.empty()) return;
    s_nMoveStep = CGameProcedure::m_bCtrlDown ? s_nMoveStep + 1 : 1;
    CUIState* state = GetState(m_nEditState);
    IForm* form = state ? state->m_pForm : nullptr;
    if (!form) return;
    std::vector<std::string> path = m_vecSelectedCtrl;
    float x = form->GetCtrlAttributeEX(path, ATTRIB_X).GetFloat();
    path = m_vecSelectedCtrl;
    float y = form->GetCtrlAttributeEX(path, ATTRIB_Y).GetFloat();
    const float step = (float)s_nMoveStep;
    if (keyCode == 37) x -= step;
    if (keyCode == 38) y += step;
    if (keyCode == 39) x += step;
    if (keyCode == 40) y -= step;
    path = m_vecSelectedCtrl;
    form->SetCtrlAttributeEX(path, ATTRIB_X, SParam(x));
    path = m_vecSelectedCtrl;
    form->SetCtrlAttributeEX(path, ATTRIB_Y, SParam(y));
}

std::string getColor(std::string colorIndex) {
    const int index = std::atoi(colorIndex.c_str());
    CDataBase* table = CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(5191) : nullptr;
    const DBC::FIELD* row = table ? table->Search_Index_EQU(index) : nullptr;
    if (!row || table->GetFieldsNum() < 4) return "255255250";
    for (int c = 1; c <= 3; ++c)
        if (table->GetDBCFile()->GetFieldType(c) != DBC::T_INT) return "255255250";
    return CUIState::tostring(row[1].iValue, 3, '0') + CUIState::tostring(row[2].iValue, 3, '0') +
           CUIState::tostring(row[3].iValue, 3, '0');
}
