// The create functions' common ending: the new object is autoreleased when its init
// succeeded, and deleted (null returned) when it failed.
#pragma once

#include "CCPlatformMacros.h"

NS_CC_BEGIN

template <class T>
T* ccAutoreleased(T* obj, bool initialised) {
    if (!initialised) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

NS_CC_END
