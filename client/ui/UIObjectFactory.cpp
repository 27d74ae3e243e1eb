#include "UIObjectFactory.h"

#include "Button.h"
#include "Control.h"
#include "EditBox.h"
#include "Form.h"
#include "StaticText.h"
#include "TextControls.h"
#include "Widgets.h"

CUIObject* CUIObjectFactory::GetControl(int type) {
    switch (type) {
        case 0:
            return new CForm();
        case 2:
            return new CButton();
        case 9:
            return new CListItem();
        case 1:
            return new CDialog();
        case 3:
            return new CStatic();
        case 15:
            return new CProgress();
        case 16:
            return new CCDTimer();
        case 17:
            return new CSlider();
        case 22:
            return new CPicture();
        case 26:
            return new CDirSlider();
        case 29:
            return new CDialog();
        case 38:
            return new CNodeProgress();
        case 4:
            return new CEditBox();
        case 14:
            return new CStaticText();
        case 19:
            return new CTextTTF();
        case 20:
            return new CTextBM();
        case 21:
            return new CTextAtlas();
        case 28:
            return new CAniStaticText();
        case 35:
            return new CUnderlineText();
        case 37:
            return new CTextRollNum();
        case 10:
            return new CListNode();
        // Types whose control classes are still to be written build as plain containers, so
        // that a form keeps its whole tree, names and hit areas meanwhile.
        case 5:
        case 6:
        case 7:
        case 8:
        case 11:
        case 12:
        case 18:
        case 27:
        case 30:
        case 31:
        case 32:
        case 33:
        case 34:
        case 36:
            return new CControl();
        default:
            return nullptr;
    }
}
