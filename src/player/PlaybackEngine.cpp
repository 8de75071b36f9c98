#include "player/PlaybackEngine.h"

#include "platform/Services.h"
#include "player/PlaybackClock.h"
#include "player/core/PlayTime.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/core/modCommon.h"
#include "player/frmRondel.h"
#include "player/skin/core/SkinRecords.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <cmath>

namespace {

const QString kNotFound = QStringLiteral("[FILE NOT FOUND]");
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

PlaybackEngine::PlaybackEngine(frmRondel& player) : m_player(player) {}

void PlaybackEngine::attachUnits() {
    for (int n = 0; n < 2; ++n) {
        MediaUnit* media = m_player.MMControl[n].get();
        QObject::connect(media, &MediaUnit::loaded, &m_player,
                         [this, n](qint64 length) { unitLoaded(n, length); });
        QObject::connect(media, &MediaUnit::failed, &m_player,
                         [this, n](int error, const QString& message) { unitFailed(n, error, message); });
    }
}

MediaUnit& PlaybackEngine::unit() const {
    return *m_player.MMControl[m_player.PlayUnit & 1];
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
    frmRondel& p = m_player;
    if (p.PlPath.isEmpty())
        return;
    if (p.TNum < 1)
        p.TNum = int(p.PlPath.size());
    // An entry that cannot play (a missing file, a document, a file no
    // decoder takes) gives way to the next one instead of halting the list;
    // past the last entry the player stops as at the end of the list. The
    // count is read afresh: a message shown on the way lets the user change
    // the playlist.
    playFirstPlayable();
}

void PlaybackEngine::playFirstPlayable() {
    frmRondel& p = m_player;
    while (p.TNum <= int(p.PlPath.size())) {
        if (startEntry(p.TNum - 1))
            return;
        ++p.TNum;
    }
    p.TNum = 1;
    StopIt();
}

bool PlaybackEngine::startEntry(int row) {
    frmRondel& p = m_player;
    p.clock().attach();
    p.Timer1->stop();
    m_opening.reset();
    unit().close();
    for (int n : {kLblBitRate, kLblFrequency, kLblChannelMode})
        p.Lbl[n]->setText(QString());
    p.RptA = 0;
    p.RptB = 0;
    m_trackStart = 0;

    p.SongPath = p.PlPath[row];
    if (!modCommon::FileExists(p.SongPath))
        return markMissing(row);
    const Device device = deviceFor(modCommon::ExtOf(p.SongPath).toUpper());
    p.Dev = device.dev;
    switch (device.kind) {
    case Kind::Stream:
        p.GetMP3Info();
        if (playerSettings().UseTagCover == 1)
            p.LoadTagCover(modCommon::FolderOf(p.SongPath), p.TrackTag.Artist, p.TrackTag.Album);
        break;
    case Kind::Picture:
        p.SongLen = 5000;
        p.Elapsed = 0;
        p.LoadCover(p.SongPath);
        selectEntry(row);
        p.Timer1->start();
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
    frmRondel& p = m_player;
    MediaUnit& media = *p.MMControl[unitIndex];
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
    ++m_player.TNum;
    playFirstPlayable();
}

void PlaybackEngine::startedPlaying(int row) {
    frmRondel& p = m_player;
    p.Paused = 0;
    p.Playing = -1;
    p.ShowLights();
    selectEntry(row);
    p.Lbl[kLblLength]->setText(PlayTime::lengthText(p.SongLen));
    // Modules play through the same engine as everything else, so nothing
    // needs prodding once they start.
    p.Timer1->start();
}

bool PlaybackEngine::markMissing(int row) {
    frmRondel& p = m_player;
    if (QListWidgetItem* item = p.PlNames->item(row); item && !item->text().contains(kNotFound))
        item->setText(item->text() + QLatin1Char(' ') + kNotFound);
    p.PlPath[row].clear();
    p.Dev.clear();
    return false;
}

// The position slider at its start and the entry's titles.
void PlaybackEngine::showEntry(int row) {
    frmRondel& p = m_player;
    p.SetSlider(kSliderPosition, 0.0);
    const SliderDefinition& slider = p.skin().SliderDef[kSliderPosition];
    if (slider.W > 0 && slider.H > 0)
        p.iSlider[kSliderPosition]->show();
    const QListWidgetItem* item = p.PlNames->item(row);
    p.SongName = item ? item->text() : QString();
    p.SetDD(kDigTitle, p.SongName);
    p.Lbl[kLblTitle]->setText(p.SongName);
    p.Lbl[kLblTrack]->setText(QLatin1Char(' ') + QString::number(p.TNum));
    p.SetDD(kDigTrack, p.TNum);
}

// A file is reported once in the window's life: a list played round again,
// or a repeated track, does not bring the same message back.
void PlaybackEngine::reportOpenError(int error, const QString& message) {
    const QString path = m_player.SongPath;
    const QString text = openErrorText(m_player.Dev, path, error, message);
    m_player.Dev.clear();
    if (m_reported.contains(path))
        return;
    m_reported.insert(path);
    services().dialogs->message(text, kTitle, Dialogs::Icon::None, Dialogs::Buttons::Ok);
}

void PlaybackEngine::selectEntry(int row) {
    if (row >= 0 && row < m_player.PlNames->count())
        m_player.PlNames->setCurrentRow(row);
}

void PlaybackEngine::StopIt() {
    frmRondel& p = m_player;
    // An open still under way does not start playing when it answers.
    m_opening.reset();
    for (int n : {p.PlayUnit & 1, 1 - (p.PlayUnit & 1)})
        p.MMControl[n]->stop();
    p.iSlider[kSliderPosition]->hide();
    p.Lbl[kLblPlayTime]->setText(QString());
    p.Paused = 0;
    p.Playing = 0;
    p.ShowLights();
}

void PlaybackEngine::PauseIt() {
    frmRondel& p = m_player;
    // The stopped light is lit exactly while nothing plays.
    if (p.Playing == 0)
        return;
    if (p.Paused)
        unit().play();
    else
        unit().pause();
    p.Paused = p.Paused ? 0 : -1;
    p.ShowLights();
}

void PlaybackEngine::PlayPause() {
    if (m_player.Playing)
        PauseIt();
    else
        PlayIt();
}

void PlaybackEngine::PlayFrom(qint32 position) {
    frmRondel& p = m_player;
    if (position < 0)
        position = 0;
    if (position > p.SongLen)
        position = p.SongLen - 1000;
    const bool cd = p.Dev == MediaUnit::deviceName(MediaUnit::Device::CdAudio);
    unit().play(m_trackStart + std::max<qint32>(position, 0), cd ? m_trackStart + p.SongLen - 1 : -1);
}

void PlaybackEngine::Reverse() {
    PlayFrom(m_player.Elapsed - 10000);
}

void PlaybackEngine::Forward() {
    PlayFrom(m_player.Elapsed + 10000);
}

void PlaybackEngine::NextTrack() {
    ++m_player.TNum;
    PlayIt();
}

void PlaybackEngine::PrevTrack() {
    --m_player.TNum;
    PlayIt();
}

void PlaybackEngine::ClearInf() {
    frmRondel& p = m_player;
    p.Lbl[kLblPlayTime]->setText(QStringLiteral(":"));
    for (int n : {kLblTrack, kLblBitRate, kLblFrequency, kLblChannelMode, kLblLength})
        p.Lbl[n]->setText(QString());
    p.iSlider[kSliderPosition]->hide();
}

qint32 PlaybackEngine::position() const {
    return qint32(unit().position() - m_trackStart);
}

void frmRondel::PlayIt() {
    engine().PlayIt();
}
void frmRondel::StopIt() {
    engine().StopIt();
}
void frmRondel::PauseIt() {
    engine().PauseIt();
}
void frmRondel::PlayPause() {
    engine().PlayPause();
}
void frmRondel::PlayFrom(qint32 position) {
    engine().PlayFrom(position);
}
void frmRondel::Reverse() {
    engine().Reverse();
}
void frmRondel::Forward() {
    engine().Forward();
}
void frmRondel::NextTrack() {
    engine().NextTrack();
}
void frmRondel::PrevTrack() {
    engine().PrevTrack();
}
void frmRondel::ClearInf() {
    engine().ClearInf();
}
