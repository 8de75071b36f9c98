#include "platform/AlsaSystemVolume.h"

#include "platform/MixerLevel.h"

#include <algorithm>
#include <alsa/asoundlib.h>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// A missing mixer is an expected answer (the software level takes over), not
// something to print on the terminal.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

/// The mixer of one device.
class Mixer {
public:
    explicit Mixer(const QByteArray& device) {
        snd_lib_error_set_handler(&quietAlsa);
        if (snd_mixer_open(&m_handle, 0) < 0) {
            m_handle = nullptr;
            return;
        }
        if (snd_mixer_attach(m_handle, device.constData()) < 0 ||
            snd_mixer_selem_register(m_handle, nullptr, nullptr) < 0 || snd_mixer_load(m_handle) < 0) {
            snd_mixer_close(m_handle);
            m_handle = nullptr;
            return;
        }
        for (const char* name : {"Master", "PCM"}) {
            m_element = findElement(name);
            if (m_element)
                break;
        }
        long min = 0;
        long max = 0;
        if (m_element)
            snd_mixer_selem_get_playback_volume_range(m_element, &min, &max);
        if (max <= min)
            m_element = nullptr;
        else
            m_level.emplace(min, max);
    }
    ~Mixer() {
        if (m_handle)
            snd_mixer_close(m_handle);
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool valid() const { return m_element != nullptr; }

    /// Takes in changes other programs made since the last look.
    void refresh() { snd_mixer_handle_events(m_handle); }

    /// The louder of the channels, as a balance set elsewhere leaves them.
    double volume() const { return m_level->level(loudestRaw()); }

    void setVolume(double level) {
        snd_mixer_selem_set_playback_volume_all(m_element, m_level->toRaw(level));
        m_level->remember(level, loudestRaw());
    }

private:
    long loudestRaw() const {
        long loudest = LONG_MIN;
        for (int channel = 0; channel <= SND_MIXER_SCHN_LAST; ++channel) {
            const auto id = static_cast<snd_mixer_selem_channel_id_t>(channel);
            long value = 0;
            if (snd_mixer_selem_has_playback_channel(m_element, id) &&
                snd_mixer_selem_get_playback_volume(m_element, id, &value) == 0)
                loudest = std::max(loudest, value);
        }
        return loudest == LONG_MIN ? m_level->toRaw(0.0) : loudest;
    }

    snd_mixer_elem_t* findElement(const char* name) const {
        snd_mixer_selem_id_t* id = nullptr;
        snd_mixer_selem_id_alloca(&id);
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, name);
        snd_mixer_elem_t* element = snd_mixer_find_selem(m_handle, id);
        if (element && !snd_mixer_selem_has_playback_volume(element))
            return nullptr;
        return element;
    }

    snd_mixer_t* m_handle = nullptr;
    snd_mixer_elem_t* m_element = nullptr;
    std::optional<MixerLevel> m_level;
};

} // namespace

class AlsaSystemVolume::OpenMixer : public Mixer {
    using Mixer::Mixer;
};

AlsaSystemVolume::AlsaSystemVolume(std::shared_ptr<SoftwareLevel> softwareLevel, QString device)
    : m_softwareLevel(std::move(softwareLevel)), m_device(std::move(device)) {
    if (!m_softwareLevel)
        m_softwareLevel = std::make_shared<SoftwareLevel>();
}

AlsaSystemVolume::~AlsaSystemVolume() = default;

// The player asks five times a second, so the mixer stays open; a device
// without one is asked again now and then, in case a sound card arrives.
AlsaSystemVolume::OpenMixer* AlsaSystemVolume::mixer() {
    constexpr qint64 kRetryMs = 5000;
    if (!m_mixer && (!m_lastAttempt.isValid() || m_lastAttempt.elapsed() >= kRetryMs)) {
        m_lastAttempt.start();
        auto opened = std::make_unique<OpenMixer>(m_device.toLocal8Bit());
        if (opened->valid())
            m_mixer = std::move(opened);
    }
    m_usesMixer = m_mixer != nullptr;
    if (m_mixer)
        m_mixer->refresh();
    return m_mixer.get();
}

double AlsaSystemVolume::volume() {
    OpenMixer* device = mixer();
    return device ? device->volume() : m_softwareLevel->level();
}

void AlsaSystemVolume::setVolume(double level) {
    level = std::isfinite(level) ? qBound(0.0, level, 1.0) : 0.0;
    if (OpenMixer* device = mixer())
        device->setVolume(level);
    else
        m_softwareLevel->setLevel(level);
}
