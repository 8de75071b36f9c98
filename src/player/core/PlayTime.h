#pragma once

#include <QString>
#include <QtGlobal>

/// How the player writes the length of a media.
namespace PlayTime {

/// The whole seconds of a length, rounded half to even.
qint64 lengthSeconds(qint64 ms);
/// The length label: the minutes without leading zeros, ":", the seconds with
/// two digits (3:07, 0:05, 12:00).
QString lengthText(qint64 ms);

} // namespace PlayTime
