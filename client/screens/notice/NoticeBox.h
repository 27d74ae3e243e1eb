// The growing text box the alert line and the floating tips share: a dialog whose scrolling area
// takes the height of the lines it holds.
#pragma once

#include <string>

class CUIState;

// Appends one line to the text control and grows the dialog and its scrolling area to fit,
// keeping the newest line in view.
void AppendGrowingLine(CUIState& screen, const char* dialog, const char* scroll, const char* text,
                       const std::string& line);
