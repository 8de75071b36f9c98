#include "LameMp3.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <gtest/gtest.h>

namespace lamemp3 {

QByteArray toneWav(int milliseconds) {
    constexpr int kRate = 44100;
    constexpr int kChannels = 2;
    const int frames = kRate * milliseconds / 1000;
    const quint32 dataBytes = quint32(frames) * kChannels * 2;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(kChannels) << quint32(kRate) << quint32(kRate * kChannels * 2)
        << quint16(kChannels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    quint32 noise = 12345;
    for (int i = 0; i < frames; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double t = double(i) / kRate;
        const double tone = std::sin(2 * M_PI * 440 * t) * 6000 + std::sin(2 * M_PI * 1250 * t) * 3000;
        const double hiss = double(int(noise >> 16) % 2000 - 1000);
        out << qint16(tone + hiss) << qint16(tone * 0.7 - hiss);
    }
    return bytes;
}

QString encode(const QString& folder, const QString& name, const QStringList& options, int milliseconds) {
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (lame.isEmpty()) {
        ADD_FAILURE() << "lame is not installed (tools/install-deps.sh installs it)";
        return {};
    }
    const QDir dir(folder);
    const QString wav = dir.filePath(QStringLiteral("tone-%1.wav").arg(milliseconds));
    if (!QFile::exists(wav)) {
        QFile file(wav);
        if (!file.open(QIODevice::WriteOnly) || file.write(toneWav(milliseconds)) < 0) {
            ADD_FAILURE() << "cannot write " << wav.toStdString();
            return {};
        }
    }
    const QString mp3 = dir.filePath(name);
    QProcess process;
    process.start(lame, QStringList{QStringLiteral("--silent")} + options + QStringList{wav, mp3});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "lame " << options.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return mp3;
}

} // namespace lamemp3
