#include "player/CoverArt.h"

#include "platform/AppPaths.h"
#include "platform/Services.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/frmAlbum.h"
#include "player/core/PlayerSlots.h"
#include "player/core/StreamInfo.h"
#include "player/core/modCommon.h"
#include "player/frmRondel.h"
#include "player/skin/Displays.h"
#include "scan/core/Id3v1Tag.h"

#include <QLabel>
#include <QPixmap>
#include <QVariant>

using namespace modCommon;

CoverArt::CoverArt(frmRondel& player) : m_player(player) {}

bool CoverArt::preferencesShowing() const {
    const QWidget* prefs = windows().find(QStringLiteral("Pref"));
    return prefs && prefs->isVisible();
}

// A picture that cannot be read changes nothing.
bool CoverArt::showPicture(const QString& path) {
    QPixmap picture;
    if (!picture.load(path))
        return false;
    m_player.iCover->setPixmap(picture);
    if (m_player.iCover->isHidden()) {
        frmAlbum* album = windows().window<frmAlbum>();
        album->setCoverPicture(path);
        if (!album->isVisible())
            album->show();
    }
    return true;
}

void CoverArt::LoadCover(const QString& cover) {
    if (cover == m_player.LastCover || preferencesShowing())
        return;
    if (cover.isEmpty()) {
        clearCover();
        return;
    }
    const QString path = cover.contains(QLatin1Char('.')) ? cover : FindPicture(cover);
    if (!FileExists(path)) {
        clearCover();
        return;
    }
    if (showPicture(path))
        m_player.LastCover = path;
}

void CoverArt::clearCover() {
    m_player.iCover->clear();
    if (frmAlbum* album = windows().find<frmAlbum>()) {
        album->Cover->clear();
        album->hide();
    }
    m_player.LastCover.clear();
}

void CoverArt::LoadTagCover(const QString& folder, const QString& artist, const QString& album) {
    const QString dir = AddSlash(folder);
    const QString ar = id3v1::shownText(artist);
    const QString al = id3v1::shownText(album);
    QString found;
    const auto consider = [&found](const QString& base) {
        const QString picture = FindPicture(base);
        if (!picture.isEmpty())
            found = picture;
    };
    if (!al.isEmpty())
        consider(dir + al);
    if (!ar.isEmpty()) {
        consider(dir + ar + QStringLiteral("-") + al);
        consider(dir + ar + QStringLiteral(" - ") + al);
    }
    if (!found.isEmpty())
        LoadCover(found);
    else if (!m_player.PLCover.isEmpty())
        LoadCover(m_player.PLCover);
    else
        LoadCover(AppPaths::file(QStringLiteral("nocover.bmp")));
}

void CoverArt::SelectCover() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Select Cover");
    request.filter = QStringLiteral("Bitmap|*.gif;*.bmp;*.jpg");
    const std::optional<Dialogs::FileChoice> choice = services().dialogs->openFile(request);
    if (choice && !choice->path.isEmpty())
        LoadCover(choice->path);
}

void CoverArt::GetMP3Info() {
    m_player.TrackTag.reset();
    const std::optional<StreamFile> stream = StreamInfo::read(m_player.SongPath);
    if (!stream)
        return;
    const StreamHeader& header = stream->header;
    m_player.Lbl[kLblBitRate]->setText(header.bitRate);
    m_player.Lbl[kLblFrequency]->setText(header.frequency);
    m_player.Lbl[kLblChannelMode]->setText(header.mode);
    m_player.displays().SetDD(kDigBitRate, header.bitRateValue);
    m_player.displays().SetDD(kDigFrequency, header.frequencyValue);
    id3v1::readTrackTag(stream->tagWindow, m_player.TrackTag);
}

// The player window's procedures for stream information and covers.
void frmRondel::GetMP3Info() {
    coverArt().GetMP3Info();
}
void frmRondel::LoadCover(const QString& cover) {
    coverArt().LoadCover(cover);
}
void frmRondel::LoadTagCover(const QString& folder, const QString& artist, const QString& album) {
    coverArt().LoadTagCover(folder, artist, album);
}
void frmRondel::SelectCover() {
    coverArt().SelectCover();
}
