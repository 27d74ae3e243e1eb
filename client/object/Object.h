// The bases of every game object. Least version: the class tree and the kernel class records;
// the object-model work completes them.
#pragma once

#include "core/Kernel.h"

class tObject : public tNode {
    KL_DECLARE_DYNAMIC(tObject);
};

class CObject : public tObject {
    KL_DECLARE_DYNAMIC(CObject);
};
