#include "world/ModTown.h"

#include "net/records/JsonRecordsTown.h"

int CModTown::EnterTown(strEnterTown&) {
    return 0;
}

CModTown* ModTown() {
    static CModTown mod;
    return &mod;
}
