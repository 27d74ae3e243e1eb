// The game's form factory: form ids to form files.
#pragma once

#include "ui/FormFactory.h"

class CUIFormFactory : public CFormFactory {
public:
    // "UI/" + the form's name + ".xml", or null for an id without a form.
    const char* GetXmlPath(int formId) override;
};

// The single form factory, built on first use.
CUIFormFactory* UIFormFactory();
