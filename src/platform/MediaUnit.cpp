#include "platform/MediaUnit.h"

QString MediaUnit::deviceName(Device device) {
    switch (device) {
    case Device::ActiveMovie:
        return QStringLiteral("ActiveMovie");
    case Device::Module:
        return QStringLiteral("M4W_MCI");
    case Device::Animation:
        return QStringLiteral("Animation");
    case Device::Animation1:
        return QStringLiteral("Animation1");
    case Device::Movie:
        return QStringLiteral("MMMovie");
    case Device::CdAudio:
        return QStringLiteral("cdaudio");
    }
    return {};
}
