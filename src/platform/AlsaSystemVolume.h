#pragma once

#include "platform/SoftwareLevel.h"
#include "platform/SystemVolume.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

/// The playback volume of the default sound device's mixer ("Master", else
/// "PCM"). A machine whose default device has neither control (no sound
/// card, a sound server without an ALSA mixer) gets a software level instead,
/// which every media unit made with the same SoftwareLevel follows.
class AlsaSystemVolume : public SystemVolume {
public:
    explicit AlsaSystemVolume(std::shared_ptr<SoftwareLevel> softwareLevel,
                              QString device = QStringLiteral("default"));
    ~AlsaSystemVolume() override;

    double volume() override;
    void setVolume(double level) override;

    /// True when the last access found a mixer control on the device.
    bool usesMixer() const { return m_usesMixer; }

private:
    class OpenMixer;
    OpenMixer* mixer();

    std::shared_ptr<SoftwareLevel> m_softwareLevel;
    std::unique_ptr<OpenMixer> m_mixer;
    QElapsedTimer m_lastAttempt;
    QString m_device;
    bool m_usesMixer = false;
};
