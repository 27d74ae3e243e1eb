// The control factory: a control type id becomes a new object of its class.
#pragma once

class CUIObject;

class CUIObjectFactory {
public:
    // A new object of the type's class (one reference, the caller's), or null for a number
    // that names no class.
    static CUIObject* GetControl(int type);
};
