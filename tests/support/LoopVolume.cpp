#include "LoopVolume.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace {
constexpr qint64 kImageBytes = 8 << 20;
}

LoopVolume::LoopVolume(const QString& label) {
    if (::geteuid() != 0) {
        m_why = QStringLiteral("mounting a test volume needs root");
        return;
    }
    const QString image = m_dir.filePath(QStringLiteral("disk.img"));
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(kImageBytes)) {
        m_why = QStringLiteral("cannot make the image file");
        return;
    }
    file.close();
    QString device;
    if (!run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-L"), label, image}) ||
        !run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &device))
        return;
    m_device = device.trimmed();
    const QString mountPoint = m_dir.filePath(QStringLiteral("mnt"));
    QDir().mkpath(mountPoint);
    if (!run(QStringLiteral("mount"), {m_device, mountPoint}))
        return;
    m_mountPoint = mountPoint;
    m_mounted = true;
}

LoopVolume::~LoopVolume() {
    unmount();
    if (!m_device.isEmpty())
        run(QStringLiteral("losetup"), {QStringLiteral("-d"), m_device});
}

QString LoopVolume::uuid() const {
    QProcess blkid;
    blkid.start(QStringLiteral("blkid"), {QStringLiteral("-p"), QStringLiteral("-s"), QStringLiteral("UUID"),
                                          QStringLiteral("-o"), QStringLiteral("value"), m_device});
    blkid.waitForFinished();
    return QString::fromUtf8(blkid.readAllStandardOutput()).trimmed();
}

bool LoopVolume::remountAt(const QString& folder) {
    unmount();
    QDir().mkpath(folder);
    if (!run(QStringLiteral("mount"), {m_device, folder}))
        return false;
    m_mountPoint = folder;
    m_mounted = true;
    return true;
}

void LoopVolume::unmount() {
    if (m_mounted)
        run(QStringLiteral("umount"), {m_mountPoint});
    m_mounted = false;
}

bool LoopVolume::run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_why = QStringLiteral("%1 %2 failed: %3")
                    .arg(program, arguments.join(QLatin1Char(' ')),
                         process.error() == QProcess::FailedToStart
                             ? QStringLiteral("not installed")
                             : QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}
