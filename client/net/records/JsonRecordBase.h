// What every record family includes. A member is registered under its own field name,
// so the registered name and the field cannot drift apart.
#pragma once

#include "net/JsonMsg.h"

#define JSON_MEMBER(m)   \
    RegistFormat(m, #m); \
    RegistValue(m)
