#include "FormFactory.h"

#include "CCCommon.h"
#include "CtrlDef.h"
#include "Form.h"

const char* CFormFactory::GetXmlPath(int) {
    return "";
}

IForm* CFormFactory::GetFormObject(CState* state, int formId) {
    const char* path = GetXmlPath(formId);
    if (!path || !*path) {
        cocos2d::CCLog("the form is not find xml = %d", formId);
        return nullptr;
    }
    CCtrlDef def;
    if (!def.Load(path)) {
        cocos2d::CCLog("load xmlpath faild! xml id:%d", formId);
        return nullptr;
    }
    CForm* form = def.Create(state);
    if (!form) {
        cocos2d::CCLog("create form  faild! xml id:%d", formId);
        return nullptr;
    }
    return form;
}
