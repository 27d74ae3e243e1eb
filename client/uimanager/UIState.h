// What a form knows of its screen.
// Least version: the form's side of the screen base; the screen-manager work adds CUIState.
#pragma once

class IForm;
class UIEventEx;

class CState {
public:
    virtual ~CState() {}
    // Every UI event of the screen's controls ends here.
    virtual int ProcessEvent(UIEventEx*) { return 1; }
    // Whether controls load their pictures at once.
    virtual int IsSyncLoadForm() { return 1; }

    // The screen's form; the form stores itself here when it is initialised with this screen.
    IForm* m_pForm = nullptr;
};
