#include "player/PlaybackEngine.h"

#include "platform/Services.h"
#include "player/CoverArt.h"
#include "player/Playlist.h"
#include "player/core/PlayTime.h"
#include "player/core/PlaybackState.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/core/StreamInfo.h"
#include "player/core/modCommon.h"
#include "player/skin/Displays.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/Sliders.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

namespace {

const QString kTitle = QStringLiteral("Cantabox");

// The leading number of a text, as a number reading of "05.cda" gives 5.
int digitsAtStart(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed.at(end).isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

} // namespace

PlaybackEngine::PlaybackEngine(PlaybackState& playback, PlayerFace& face, Playlist& playlist,
                               CoverArt& covers, Displays& displays, Sliders& sliders)
    : m_playback(playback), m_face(face), m_playlist(playlist), m_covers(covers), m_displays(displays),
      m_sliders(sliders), m_timer(std::make_unique<QTimer>()) {
    Timer1 = m_timer.get();
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    for (int n = 0; n < 2; ++n) {
        MMControl[n] = services().mediaUnits->create();
        MediaUnit* media = MMControl[n].get();
        QObject::connect(media, &MediaUnit::loaded, Timer1,
                         [this, n](qint64 length) { unitLoaded(n, length); });
        QObject::connect(media, &MediaUnit::failed, Timer1,
                         [this, n](int error, const QString& message) { unitFailed(n, error, message); });
    }
}

PlaybackEngine::~PlaybackEngine() = default;

MediaUnit& PlaybackEngine::unit() const {
    return *MMControl[m_playback.PlayUnit & 1];
}

PlaybackEngine::Device PlaybackEngine::deviceFor(const QString& ext) {
    static const QStringList modules = {QStringLiteral("MOD"), QStringLiteral("MTM"), QStringLiteral("FAR"),
                                        QStringLiteral("669"), QStringLiteral("OKT"), QStringLiteral("STM"),
                                        QStringLiteral("S3M"), QStringLiteral("NST"), QStringLiteral("WOW"),
                                        QStringLiteral("XM")};
    static const QStringList halting = {QStringLiteral("TXT"), QStringLiteral("DOC"), QStringLiteral("BAT"),
                                        QStringLiteral("COM"), QStringLiteral("EXE"), QStringLiteral("LNK")};
    using Unit = MediaUnit::Device;
    const auto device = [](Kind kind, Unit unit) { return Device{kind, MediaUnit::deviceName(unit), unit}; };
    const QString delay = QStringLiteral("Delay");
    if (ext == QLatin1String("MP2") || ext == QLatin1String("MP3") || ext == QLatin1String("MPA"))
        return device(Kind::Stream, Unit::ActiveMovie);
    if (modules.contains(ext))
        return device(Kind::Device, Unit::Module);
    if (ext == QLatin1String("FLI") || ext == QLatin1String("FLC"))
        return device(Kind::Device, Unit::Animation);
    if (ext == QLatin1String("AWA") || ext == QLatin1String("AWM"))
        return device(Kind::Device, Unit::Animation1);
    if (ext == QLatin1String("MMM"))
        return device(Kind::Device, Unit::Movie);
    if (ext == QLatin1String("CDA"))
        return device(Kind::CdAudio, Unit::CdAudio);
    if (ext == QLatin1String("BMP") || ext == QLatin1String("GIF") || ext == QLatin1String("JPG"))
        return {Kind::Picture, delay, Unit::ActiveMovie};
    if (halting.contains(ext))
        return {Kind::Halt, delay, Unit::ActiveMovie};
    return device(Kind::Device, Unit::ActiveMovie);
}

int PlaybackEngine::cdTrackNumber(const QString& path) {
    return digitsAtStart(path.right(6));
}

QString PlaybackEngine::openErrorText(const QString& dev, const QString& path, int error,
                                      const QString& message) {
    QString advice;
    if (error == MediaUnit::kErrorNoDriver)
        advice = QStringLiteral("MCI driver is NOT installed.\nSee Rondel documentation!");
    else if (error == MediaUnit::kErrorUnknownFormat)
        advice =
            QStringLiteral("Unknown file format, corrupt file, or un-supported variation of known format.");
    else
        advice = QStringLiteral("Unhandled Rondel error");
    return QStringLiteral("MCI Device: ") + dev + QStringLiteral("\nFile: ") + path + QStringLiteral("\n\n") +
           message + QStringLiteral("\n\n") + advice;
}

void PlaybackEngine::PlayIt() {
    PlaybackState& p = m_playback;
    if (m_playlist.count() == 0)
        return;
    if (p.TNum < 1)
        p.TNum = m_playlist.count();
    // An entry that cannot play (a missing file, a document, a file no
    // decoder takes) gives way to the next one instead of halting the list;
    // past the last entry the player stops as at the end of the list. The
    // count is read afresh: a message shown on the way lets the user change
    // the playlist.
    playFirstPlayable();
}

void PlaybackEngine::playFirstPlayable() {
    PlaybackState& p = m_playback;
    while (p.TNum <= m_playlist.count()) {
        if (startEntry(p.TNum - 1))
            return;
        ++p.TNum;
    }
    p.TNum = 1;
    StopIt();
}

bool PlaybackEngine::startEntry(int row) {
    PlaybackState& p = m_playback;
    Timer1->stop();
    m_opening.reset();
    unit().close();
    for (int n : {kLblBitRate, kLblFrequency, kLblChannelMode})
        m_face.Lbl[n]->setText(QString());
    p.RptA = 0;
    p.RptB = 0;
    m_trackStart = 0;

    p.SongPath = m_playlist.path(row);
    if (!modCommon::FileExists(p.SongPath)) {
        m_playlist.markNotFound(row);
        p.Dev.clear();
        return false;
    }
    const Device device = deviceFor(modCommon::ExtOf(p.SongPath).toUpper());
    p.Dev = device.dev;
    switch (device.kind) {
    case Kind::Stream:
        GetMP3Info();
        if (playerSettings().UseTagCover == 1)
            m_covers.LoadTagCover(modCommon::FolderOf(p.SongPath), p.TrackTag.Artist, p.TrackTag.Album);
        break;
    case Kind::Picture:
        p.SongLen = 5000;
        p.Elapsed = 0;
        m_covers.LoadCover(p.SongPath);
        m_playlist.selectEntry(row);
        Timer1->start();
        break;
    case Kind::Halt:
        return false;
    case Kind::Device:
    case Kind::CdAudio:
        break;
    }

    showEntry(row);
    if (device.kind == Kind::Picture) {
        startedPlaying(row);
        return true;
    }
    // The unit answers later (loaded or failed): the window goes on meanwhile,
    // with the clock off until the media plays.
    const bool cd = device.kind == Kind::CdAudio;
    m_opening = Opening{row, p.PlayUnit & 1, cd ? cdTrackNumber(p.SongPath) : 0};
    unit().open(cd ? QString() : p.SongPath, device.unit);
    return true;
}

void PlaybackEngine::unitLoaded(int unitIndex, qint64 length) {
    if (!m_opening || m_opening->unit != unitIndex)
        return;
    const Opening opening = *m_opening;
    m_opening.reset();
    PlaybackState& p = m_playback;
    MediaUnit& media = *MMControl[unitIndex];
    if (opening.cdTrack > 0) {
        m_trackStart = media.trackStart(opening.cdTrack);
        p.SongLen = qint32(media.trackLength(opening.cdTrack));
        media.play(m_trackStart, m_trackStart + p.SongLen - 1);
    } else {
        p.SongLen = qint32(length);
        media.play(0);
    }
    startedPlaying(opening.row);
}

// A file that cannot play is reported and gives way to the next entry.
void PlaybackEngine::unitFailed(int unitIndex, int error, const QString& message) {
    if (!m_opening || m_opening->unit != unitIndex)
        return;
    m_opening.reset();
    reportOpenError(error, message);
    ++m_playback.TNum;
    playFirstPlayable();
}

void PlaybackEngine::startedPlaying(int row) {
    PlaybackState& p = m_playback;
    p.Paused = 0;
    p.Playing = -1;
    m_displays.ShowLights();
    m_playlist.selectEntry(row);
    m_face.Lbl[kLblLength]->setText(PlayTime::lengthText(p.SongLen));
    // Modules play through the same engine as everything else, so nothing
    // needs prodding once they start.
    Timer1->start();
}

// The position slider at its start and the entry's titles.
void PlaybackEngine::showEntry(int row) {
    PlaybackState& p = m_playback;
    m_sliders.SetSlider(kSliderPosition, 0.0);
    const SliderDefinition& slider = m_face.skin.SliderDef[kSliderPosition];
    if (slider.W > 0 && slider.H > 0)
        m_face.iSlider[kSliderPosition]->show();
    p.SongName = m_playlist.name(row);
    m_displays.SetDD(kDigTitle, p.SongName);
    m_face.Lbl[kLblTitle]->setText(p.SongName);
    m_face.Lbl[kLblTrack]->setText(QLatin1Char(' ') + QString::number(p.TNum));
    m_displays.SetDD(kDigTrack, p.TNum);
}

// A file is reported once in the window's life: a list played round again,
// or a repeated track, does not bring the same message back.
void PlaybackEngine::reportOpenError(int error, const QString& message) {
    const QString path = m_playback.SongPath;
    const QString text = openErrorText(m_playback.Dev, path, error, message);
    m_playback.Dev.clear();
    if (m_reported.contains(path))
        return;
    m_reported.insert(path);
    services().dialogs->message(text, kTitle, Dialogs::Icon::None, Dialogs::Buttons::Ok);
}

void PlaybackEngine::StopIt() {
    PlaybackState& p = m_playback;
    // An open still under way does not start playing when it answers.
    m_opening.reset();
    for (int n : {p.PlayUnit & 1, 1 - (p.PlayUnit & 1)})
        MMControl[n]->stop();
    m_face.iSlider[kSliderPosition]->hide();
    m_face.Lbl[kLblPlayTime]->setText(QString());
    p.Paused = 0;
    p.Playing = 0;
    m_displays.ShowLights();
}

void PlaybackEngine::PauseIt() {
    PlaybackState& p = m_playback;
    // The stopped light is lit exactly while nothing plays.
    if (p.Playing == 0)
        return;
    if (p.Paused)
        unit().play();
    else
        unit().pause();
    p.Paused = p.Paused ? 0 : -1;
    m_displays.ShowLights();
}

void PlaybackEngine::PlayPause() {
    if (m_playback.Playing)
        PauseIt();
    else
        PlayIt();
}

void PlaybackEngine::PlayFrom(qint32 position) {
    const PlaybackState& p = m_playback;
    if (position < 0)
        position = 0;
    if (position > p.SongLen)
        position = p.SongLen - 1000;
    const bool cd = p.Dev == MediaUnit::deviceName(MediaUnit::Device::CdAudio);
    unit().play(m_trackStart + std::max<qint32>(position, 0), cd ? m_trackStart + p.SongLen - 1 : -1);
}

void PlaybackEngine::Reverse() {
    PlayFrom(m_playback.Elapsed - 10000);
}

void PlaybackEngine::Forward() {
    PlayFrom(m_playback.Elapsed + 10000);
}

void PlaybackEngine::NextTrack() {
    ++m_playback.TNum;
    PlayIt();
}

void PlaybackEngine::PrevTrack() {
    --m_playback.TNum;
    PlayIt();
}

void PlaybackEngine::ClearInf() {
    m_face.Lbl[kLblPlayTime]->setText(QStringLiteral(":"));
    for (int n : {kLblTrack, kLblBitRate, kLblFrequency, kLblChannelMode, kLblLength})
        m_face.Lbl[n]->setText(QString());
    m_face.iSlider[kSliderPosition]->hide();
}

qint32 PlaybackEngine::position() const {
    return qint32(unit().position() - m_trackStart);
}

void PlaybackEngine::GetMP3Info() {
    m_playback.TrackTag.reset();
    const std::optional<StreamFile> stream = StreamInfo::read(m_playback.SongPath);
    if (!stream)
        return;
    const StreamHeader& header = stream->header;
    m_face.Lbl[kLblBitRate]->setText(header.bitRate);
    m_face.Lbl[kLblFrequency]->setText(header.frequency);
    m_face.Lbl[kLblChannelMode]->setText(header.mode);
    m_displays.SetDD(kDigBitRate, header.bitRateValue);
    m_displays.SetDD(kDigFrequency, header.frequencyValue);
    id3v1::readTrackTag(stream->tagWindow, m_playback.TrackTag);
}
