#include "UIFormFactory.h"

const char* CUIFormFactory::GetXmlPath(int formId) {
    switch (formId) {
        case 0:
            return "UI/AlertForm.xml";
        case 1:
            return "UI/LoginForm.xml";
        case 2:
            return "UI/CharSelectForm.xml";
        case 3:
            return "UI/CharSelForm.xml";
        case 198:
            return "UI/ChangeRoleWaitForm.xml";
        default:
            return nullptr;
    }
}

CUIFormFactory* UIFormFactory() {
    static CUIFormFactory s_factory;
    return &s_factory;
}
