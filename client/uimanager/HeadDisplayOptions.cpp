#include "HeadDisplayOptions.h"

SHeadDisplayOptions& HeadDisplayOptions() {
    static SHeadDisplayOptions options;
    return options;
}
