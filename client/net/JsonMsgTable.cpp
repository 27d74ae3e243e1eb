// The receiving functions of the record-bodied messages, by record. Each game module's
// records and functions are bound here as those modules arrive; ids not bound are
// ignored on receipt.
#include "net/ModNet.h"

void RegistJsonMsgTable(CModNet&) {}
