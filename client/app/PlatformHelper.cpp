#include "PlatformHelper.h"

CPlatformHelper* CPlatformHelper::sharedHelper() {
    static CPlatformHelper s_helper;
    return &s_helper;
}
