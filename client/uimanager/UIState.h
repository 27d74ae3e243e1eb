// What a form knows of its owner (CState) and the base of every screen (CUIState): the
// screen's form, the default routing of UI events, attribute access by control path and the
// game-text formatter.
#pragma once

#include <string>
#include <vector>

#include "CCGeometry.h"
#include "ui/Form.h"
#include "ui/UIDefine.h"

class CUIObjectManager;
class UIEventEx;

class CState {
public:
    virtual ~CState() {}
    virtual int ProcessEvent(UIEventEx*) { return 1; }
    // Whether controls load their pictures at once.
    virtual int IsSyncLoadForm() { return 1; }

    // The screen's form; the form stores itself here when it is initialised with this screen.
    IForm* m_pForm = nullptr;
};

class CUIState : public CState {
public:
    // The id is normally given by Initial; screens of the least era pass it here as well.
    explicit CUIState(int stateId = -1) : m_nStateID(stateId) {}
    // Screens live for the whole run; the form is not released here.
    ~CUIState() override {}

    int ProcessEvent(UIEventEx* event) override;
    virtual void Initial(CUIObjectManager* manager, int stateId);
    virtual void Release();
    virtual void ShowOrHideState(int stateId);
    virtual void ShowState(int stateId);
    virtual void HideState(int stateId);
    virtual void RemoveForm();
    virtual void ShowForm();
    virtual void HideForm();
    virtual void CreateForm();
    virtual void Destroy() {}
    virtual void Tick() {}
    virtual void OnClose(UIEventEx*);
    virtual void OnDialogClose(UIEventEx*) {}
    virtual void OnTouchUpNoCtrl(UIEventEx*) {}
    virtual void OnDialogPosChange(UIEventEx*) {}
    virtual void OnShowEnd(UIEventEx*);
    virtual void OnHideEnd(UIEventEx*);
    virtual void OnError(UIEventEx* event);
    virtual int OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4);

    int GetStateID() const { return m_nStateID; }
    int GetFormID() const { return m_nFormID; }
    bool IsFormShow();
    void CreateForm(int formId);
    void SetForm(int formId) { m_nFormID = formId; }
    void ReStoreForm();
    void ReLoadForm();
    int EditLayout(UIEventEx* event);
    void OnKeyPadBack(UIEventEx* event);
    void OnKeyPadMenu(UIEventEx* event);
    cocos2d::CCPoint convertToWorldSpace(cocos2d::CCPoint pt, std::string n1, std::string n2 = "",
                                         std::string n3 = "", std::string n4 = "", std::string n5 = "");
    cocos2d::CCPoint convertToNodeSpace(cocos2d::CCPoint pt, std::string n1, std::string n2 = "",
                                        std::string n3 = "", std::string n4 = "", std::string n5 = "");
    cocos2d::CCPoint getRealOffset(std::string name);

    // One attribute of the control named by up to eight names, outermost first.
    template <class T>
    void SetAttr(int attrib, T value, std::string n1 = "", std::string n2 = "", std::string n3 = "",
                 std::string n4 = "", std::string n5 = "", std::string n6 = "", std::string n7 = "",
                 std::string n8 = "") {
        SetAttrParam(attrib, ToAttrParam(value), {n1, n2, n3, n4, n5, n6, n7, n8});
    }
    SParam GetAttr(int attrib, std::string n1 = "", std::string n2 = "", std::string n3 = "",
                   std::string n4 = "", std::string n5 = "", std::string n6 = "", std::string n7 = "",
                   std::string n8 = "");

    // Game text with colour runs, links, pictures and animations into rich-text elements.
    static void FormatString(SParam text, std::vector<CTextLable>& out);
    // Elements into the markup of the rich-text control.
    static std::string FormatString(std::vector<CTextLable>& elements);
    static int LogicCharCount(std::vector<CTextLable>& elements);
    static int GetLogicCharCount(std::string text);
    static std::string tostring(int value, int width, char fill = '0');
    static std::string tostring(long long value, int width, char fill = '0');

    // The form as the toolkit's class, or null.
    CForm* GetForm() const { return dynamic_cast<CForm*>(m_pForm); }

protected:
    int m_nFormID = -1;
    CUIObjectManager* m_pManager = nullptr;
    int m_nStateID;

private:
    static SParam ToAttrParam(const std::string& v) { return SParam(v); }
    static SParam ToAttrParam(const char* v) { return SParam(std::string(v ? v : "")); }
    static SParam ToAttrParam(char* v) { return SParam(std::string(v ? v : "")); }
    static SParam ToAttrParam(int v) { return SParam(v); }
    static SParam ToAttrParam(long long v) { return SParam(v); }
    static SParam ToAttrParam(float v) { return SParam(v); }
    static SParam ToAttrParam(double v) { return SParam((float)v); }
    static SParam ToAttrParam(bool v) { return SParam(v); }
    static SParam ToAttrParam(const CSize& v) { return SParam(v); }
    static SParam ToAttrParam(const CRect& v) { return SParam(v); }
    static SParam ToAttrParam(const CBNode& v) { return SParam(v); }
    static SParam ToAttrParam(const SParam& v) { return v; }
    static SParam ToAttrParam(void* v) { return SParam(v); }
    template <class P>
    static SParam ToAttrParam(P* v) {
        return SParam(static_cast<void*>(v));
    }
    template <class E, class = typename std::enable_if<std::is_enum<E>::value>::type>
    static SParam ToAttrParam(E v) {
        return SParam((int)v);
    }
    void SetAttrParam(int attrib, SParam value, std::vector<std::string> names);
};

// The text shown for a link id of game text.
std::string getStringByID(std::string id);
// The picture path of a picture id of game text.
std::string getPicture(std::string id);
