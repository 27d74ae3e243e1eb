// The common base of the controls, and the rows and items of lists and drop-down boxes.
#pragma once

#include "UIObject.h"

class CControl : public CUIObject {
public:
    CControl() {}
    ~CControl() override {}
    void Initial(void* p) override { CUIObject::Initial(p); }
    void Release() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override {
        CUIObject::Create(parent, def, registerName);
    }
};

// A row of a list.
class CListItem : public CControl {
public:
    ~CListItem() override {}
    // Which of the list's templates the row was made from.
    int m_TemplateIndex = 0;
};

// A node of a list row.
class CListNode : public CControl {
public:
    ~CListNode() override {}
};
