#include "platform/RunValues.h"

RunValues& runValues() {
    static RunValues values;
    return values;
}
