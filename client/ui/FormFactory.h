// The base of form factories: a form id becomes a form file, the file a form.
#pragma once

class CState;
class IForm;

class CFormFactory {
public:
    virtual ~CFormFactory() {}
    // The form file of a form id; the base knows no forms.
    virtual const char* GetXmlPath(int formId);
    // Builds the form of formId for the screen; null (with a log line) when it cannot.
    IForm* GetFormObject(CState* state, int formId);
};
