#include "SpriteBatchProcess.h"

CSpriteBatchProcess* SpriteBatchProcess() {
    static CSpriteBatchProcess s_process;
    return &s_process;
}
