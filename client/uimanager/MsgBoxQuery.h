// What callers ask of the message-box screen before raising a box: whether the player chose not to
// see a box id again (the caller then acts as if it were confirmed), and whether that box is the
// one on screen now.
#pragma once

bool IsNoShowAgain(int boxId);
bool IsShowing(int boxId);
