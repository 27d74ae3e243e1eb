#include "UIObjectFactory.h"

#include "Animate.h"
#include "Button.h"
#include "Control.h"
#include "EditBox.h"
#include "Form.h"
#include "Masks.h"
#include "ScrollView.h"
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
        case 6:
            return new CScrollView();
        case 7:
            return new CScrollList();
        case 8:
            return new CScrollList();
        case 11:
            return new CDownBoxItem();
        case 12:
            return new CDownBox();
        case 18:
            return new CSwitch();
        case 27:
            return new CScrollBar();
        case 30:
            return new CDownBox();
        case 32:
            return new CCard();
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
        case 5:
            return new CAnimate();
        case 31:
            return new CBatchNode();
        case 33:
            return new CClipper();
        case 34:
            return new CStencil();
        case 36:
            return new CRectTouch();
        default:
            return nullptr;
    }
}
