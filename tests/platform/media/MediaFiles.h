#pragma once

#include <QString>

/// The small real media files kept with the tests.
inline QString mediaFile(const QString& name) {
    return QStringLiteral(CANTABOX_TEST_MEDIA_DIR "/") + name;
}
