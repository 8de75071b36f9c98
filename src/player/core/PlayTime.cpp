#include "player/core/PlayTime.h"

#include <cmath>

namespace PlayTime {

qint64 lengthSeconds(qint64 ms) {
    return qint64(std::nearbyint(double(ms) / 1000.0)); // the default rounding mode: halves to even
}

QString lengthText(qint64 ms) {
    const qint64 seconds = lengthSeconds(ms);
    const qint64 minutes = seconds / 60;
    return QString::number(minutes) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds - minutes * 60, 2, 10, QLatin1Char('0'));
}

} // namespace PlayTime
