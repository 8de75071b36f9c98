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
    const QString movie = QStringLiteral("ActiveMovie");
    if (ext == QLatin1String("MP2") || ext == QLatin1String("MP3") || ext == QLatin1String("MPA"))
        return {Kind::Stream, movie};
    if (modules.contains(ext))
        return {Kind::Device, QStringLiteral("M4W_MCI")};
    if (ext == QLatin1String("FLI") || ext == QLatin1String("FLC"))
        return {Kind::Device, QStringLiteral("Animation")};
    if (ext == QLatin1String("AWA") || ext == QLatin1String("AWM"))
        return {Kind::Device, QStringLiteral("Animation1")};
    if (ext == QLatin1String("MMM"))
        return {Kind::Device, QStringLiteral("MMMovie")};
    if (ext == QLatin1String("CDA"))
        return {Kind::CdAudio, QStringLiteral("cdaudio")};
    if (ext == QLatin1String("BMP") || ext == QLatin1String("GIF") || ext == QLatin1String("JPG"))
        return {Kind::Picture, QStringLiteral("Delay")};
    if (halting.contains(ext))
        return {Kind::Halt, QStringLiteral("Delay")};
    return {Kind::Device, movie};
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
    unit().command(QStringLiteral("close"));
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
    MediaUnit& media = unit();
    media.setDeviceType(p.Dev);
    media.setTimeFormatMilliseconds();
    if (device.kind == Kind::CdAudio) {
        if (!openCdTrack(media, cdTrackNumber(p.SongPath)))
            return false;
    } else if (device.kind != Kind::Picture) {
        if (!openFile(media))
            return false;
    }

    p.Paused = 0;
    p.Playing = -1;
    p.ShowLights();
    selectEntry(row);
    p.Lbl[kLblLength]->setText(PlayTime::lengthText(p.SongLen));
    // Modules play through the same engine as everything else, so nothing
    // needs prodding once they start.
    p.Timer1->start();
    return true;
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

bool PlaybackEngine::openCdTrack(MediaUnit& media, int track) {
    media.setFileName(QString());
    media.command(QStringLiteral("open"));
    if (media.error() > 0) {
        reportOpenError(media);
        return false;
    }
    media.setTrack(track);
    m_trackStart = media.trackPosition();
    m_player.SongLen = qint32(media.trackLength());
    media.setFrom(m_trackStart);
    media.setTo(m_trackStart + m_player.SongLen - 1);
    media.command(QStringLiteral("play"));
    return true;
}

bool PlaybackEngine::openFile(MediaUnit& media) {
    media.setFileName(m_player.SongPath);
    media.setWait(true);
    media.command(QStringLiteral("open"));
    if (media.error() > 0) {
        reportOpenError(media);
        return false;
    }
    media.setFrom(0);
    m_player.SongLen = qint32(media.length());
    media.command(QStringLiteral("play"));
    return true;
}

// A file is reported once in the window's life: a list played round again,
// or a repeated track, does not bring the same message back.
void PlaybackEngine::reportOpenError(MediaUnit& media) {
    const QString path = m_player.SongPath;
    const QString text = openErrorText(m_player.Dev, path, media.error(), media.errorMessage());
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
    for (int n : {p.PlayUnit & 1, 1 - (p.PlayUnit & 1)}) {
        MediaUnit& media = *p.MMControl[n];
        media.setFrom(0);
        media.command(QStringLiteral("seek"));
        media.command(QStringLiteral("stop"));
    }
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
    unit().command(p.Paused ? QStringLiteral("play") : QStringLiteral("stop"));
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
    MediaUnit& media = unit();
    media.command(QStringLiteral("stop"));
    media.setFrom(m_trackStart + std::max<qint32>(position, 0));
    if (p.Dev == QLatin1String("cdaudio"))
        media.setTo(m_trackStart + p.SongLen - 1);
    media.command(QStringLiteral("Play"));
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
