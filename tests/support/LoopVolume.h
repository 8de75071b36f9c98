#pragma once

#include <QString>
#include <QTemporaryDir>

/// A real file system with a label, made in an image file and mounted through
/// a loop device under a temporary folder. Needs root and loop devices; when
/// either is missing, ready() is false and why() says what failed. The
/// destructor unmounts the volume and detaches the loop device, whatever the
/// test did in between.
class LoopVolume {
public:
    /// An ext4 file system of a few megabytes labelled `label`, mounted at
    /// path() + "/mnt".
    explicit LoopVolume(const QString& label);
    ~LoopVolume();
    LoopVolume(const LoopVolume&) = delete;
    LoopVolume& operator=(const LoopVolume&) = delete;

    bool ready() const { return m_mounted; }
    QString why() const { return m_why; }
    /// The temporary folder that holds the image and the mount point.
    QString path() const { return m_dir.path(); }
    QString mountPoint() const { return m_mountPoint; }
    QString device() const { return m_device; }
    /// The file system's UUID, as blkid reports it.
    QString uuid() const;
    /// Unmounts the volume and mounts it again at another folder; false when
    /// that failed (why() tells).
    bool remountAt(const QString& folder);

private:
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    void unmount();

    QTemporaryDir m_dir;
    QString m_device;
    QString m_mountPoint;
    bool m_mounted = false;
    QString m_why;
};
