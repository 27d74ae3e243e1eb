// Message-box callbacks of the character screens.
#include "modules/player/ModPlayer.h"
#include "uimanager/UICallBack.h"

// Box 87's confirmation: the first two values are the user id and the role id to delete.
SParam OnDeleteRole(SParam userId, SParam roleId, SParam, SParam) {
    ModPlayer()->Request_DeleteActor(CallBackInt(userId), CallBackInt(roleId));
    return SParam(1);
}
