#include "UIObjectFactory.h"

#include "Button.h"
#include "Control.h"
#include "Form.h"

CUIObject* CUIObjectFactory::GetControl(int type) {
    switch (type) {
        case 0:
            return new CForm();
        case 2:
            return new CButton();
        case 9:
            return new CListItem();
        case 10:
            return new CListNode();
        // Types whose control classes are still to be written build as plain containers, so
        // that a form keeps its whole tree, names and hit areas meanwhile.
        case 1:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 11:
        case 12:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
            return new CControl();
        default:
            return nullptr;
    }
}
