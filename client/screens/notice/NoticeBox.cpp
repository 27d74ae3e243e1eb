#include "NoticeBox.h"

#include "ui/UIDefine.h"
#include "uimanager/UIState.h"

void AppendGrowingLine(CUIState& screen, const char* dialog, const char* scroll, const char* text,
                       const std::string& line) {
    screen.SetAttr(ATTRIB_APPEND_TEXT, line, dialog, scroll, text);
    const SParam read = screen.GetAttr(ATTRIB_CY, dialog, scroll, text);
    const float h = read.GetType() == SPARAM_FLOAT ? read.GetFloat() : 0.0f;
    screen.SetAttr(ATTRIB_CY, h + 8, dialog);
    screen.SetAttr(ATTRIB_CY, h + 4, dialog, scroll);
    // Content in a scroll view runs downward from its top.
    screen.SetAttr(ATTRIB_Y, -h, dialog, scroll, text);
    screen.SetAttr(ATTRIB_SCROLL_TO_BOTTOM, true, dialog, scroll);
}
