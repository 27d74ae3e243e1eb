#include "AirPlane.h"

CAirPlane* AirPlaneState() {
    static CAirPlane s_state;
    return &s_state;
}
