#pragma once

#include <QList>
#include <QString>
#include <optional>

/// A mounted volume: what the catalogue calls a drive.
struct Volume {
    QString root;  ///< mount point with a trailing separator
    QString label; ///< the file system's label, empty when it has none
    bool ready = true;
    bool removable = false;
};

/// The mounted volumes of the machine.
class Drives {
public:
    virtual ~Drives() = default;
    /// The volumes that hold user data (removable media, the root and home volumes).
    virtual QList<Volume> volumes() = 0;
    /// The volume whose root is the longest prefix of the path, if any.
    virtual std::optional<Volume> driveOf(const QString& path) = 0;
};
