#include "MsgBoxQuery.h"

#include "screens/msgbox/MsgBoxState.h"

bool IsNoShowAgain(int boxId) {
    CMsgBoxState* boxes = MsgBoxState();
    return boxes && boxes->IsNoShowAgain(boxId);
}

bool IsShowing(int boxId) {
    CMsgBoxState* boxes = MsgBoxState();
    return boxes && boxes->IsShowing(boxId);
}
