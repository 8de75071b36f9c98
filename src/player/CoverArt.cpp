#include "player/CoverArt.h"

#include "platform/AppPaths.h"
#include "platform/Services.h"
#include "platform/gui/WindowRegistry.h"
#include "player/AccessoryWindows.h"
#include "player/accessories/frmAlbum.h"
#include "player/core/modCommon.h"
#include "scan/core/Id3v1Tag.h"

#include <QLabel>
#include <QPixmap>
#include <QVariant>

using namespace modCommon;

CoverArt::CoverArt(QLabel& iCover, AccessoryWindows& accessories)
    : m_iCover(iCover), m_accessories(accessories) {}

bool CoverArt::preferencesShowing() const {
    const QWidget* prefs = windows().find(QStringLiteral("Pref"));
    return prefs && prefs->isVisible();
}

// A picture that cannot be read changes nothing.
bool CoverArt::showPicture(const QString& path) {
    QPixmap picture;
    if (!picture.load(path))
        return false;
    m_iCover.setPixmap(picture);
    if (m_iCover.isHidden()) {
        frmAlbum* album = m_accessories.albumWindow();
        album->setCoverPicture(path);
        if (!album->isVisible())
            album->show();
    }
    return true;
}

void CoverArt::LoadCover(const QString& cover) {
    if (cover == LastCover || preferencesShowing())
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
        LastCover = path;
}

void CoverArt::clearCover() {
    m_iCover.clear();
    if (frmAlbum* album = m_accessories.openAlbumWindow()) {
        album->Cover->clear();
        album->hide();
    }
    LastCover.clear();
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
    else if (!PLCover.isEmpty())
        LoadCover(PLCover);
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
