#include "player/Playlist.h"

#include "platform/Services.h"
#include "player/CoverArt.h"
#include "player/core/EntryTitle.h"
#include "player/core/PlaybackState.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/core/PlaylistFile.h"
#include "player/core/modCommon.h"
#include "player/skin/PlayerFace.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

using namespace modCommon;

namespace {

// The file types of the add-file dialog, one "description|patterns" pair a line.
const QString kMediaFilter =
    QStringLiteral("MPEG Audio Files|*.MP?|") +
    QStringLiteral(
        "ActiveMovie Files|*.MP?;*.MPEG;*.DAT;*.WAV;*.AU;*.MID;*.RMI;*.AIF?;*.MOV;*.QT;*.AVI;*.M1V;*.RA;"
        "*.RAM;*.RM;*.RMM|") +
    QStringLiteral("Music Modules|*.MOD;*.MTM;*FAR;*.669;*.OKT;*.STM;*.S3M;*.NST;*.WOW;*.XM|") +
    QStringLiteral("Bitmaps|*.BMP;*.GIF;*.JPG|") + QStringLiteral("Playlists|*.M3U;*.PLS|") +
    QStringLiteral("All Files|*.*");
const QString kPlaylistFilter = QStringLiteral("MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS");
const QString kSaveFilter = QStringLiteral("MP3 Playlists (*.M3U)|*.M3U");
const QString kNotFound = QStringLiteral("[FILE NOT FOUND]");

QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

// Double-click plays, Delete removes, and files may be dropped on the window.
Playlist::Playlist(PlayerFace& face, PlaybackState& playback, CoverArt& covers)
    : m_face(face), m_playback(playback), m_covers(covers) {
    QListWidget* list = m_face.PlNames;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { PlNames_DblClick(); });
    m_face.window.setAcceptDrops(true);
}

int& Playlist::mediaFilterIndex() {
    static int index = 1;
    return index;
}

int Playlist::count() const {
    return m_face.PlNames->count();
}

QString Playlist::name(int row) const {
    const QListWidgetItem* item = m_face.PlNames->item(row);
    return item ? item->text() : QString();
}

void Playlist::selectEntry(int row) {
    if (row >= 0 && row < count())
        m_face.PlNames->setCurrentRow(row);
}

void Playlist::markNotFound(int row) {
    if (QListWidgetItem* item = m_face.PlNames->item(row); item && !item->text().contains(kNotFound))
        item->setText(item->text() + QLatin1Char(' ') + kNotFound);
    if (row >= 0 && row < PlPath.size())
        PlPath[row].clear();
}

void Playlist::setPlaylistName(const QString& name) {
    m_face.Lbl[kLblPlaylistName]->setText(name);
}

int Playlist::selectedIndex() const {
    const QList<QListWidgetItem*> selected = m_face.PlNames->selectedItems();
    return selected.isEmpty() ? -1 : m_face.PlNames->row(selected.first());
}

void Playlist::select(int index) {
    QListWidget* list = m_face.PlNames;
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// Every way in leaves a playlist that was empty on its first entry, so that
// Play starts at the top rather than wrapping round to the last entry.
void Playlist::appendEntry(const QString& name, const QString& path) {
    m_face.PlNames->addItem(name);
    PlPath.append(path);
    if (m_playback.TNum == 0)
        m_playback.TNum = 1;
}

void Playlist::appendFolder(const QString& folder) {
    QStringList names;
    QStringList paths;
    AddFolderFiles(folder, names, paths, playerSettings().ValidExt);
    const int friendly = playerSettings().FriendlyNames;
    for (qsizetype i = 0; i < names.size(); ++i)
        appendEntry(EntryTitle::forFile(paths[i], names[i], friendly), paths[i]);
}

void Playlist::PlAddEntry() {
    PlAddEntry(AddName, AddPath, AddTitle);
}

void Playlist::PlAddEntry(const QString& name, const QString& path, const QString& title) {
    if (!name.isEmpty()) {
        if (PlaylistFile::formatOf(path) != PlaylistFile::Format::None) {
            PlRead(path);
        } else if (QFileInfo(path).isDir()) {
            appendFolder(path);
        } else {
            // A path that names nothing is added too: playing it marks it
            // as not found.
            QString entryTitle = EntryTitle::forFile(path, title, playerSettings().FriendlyNames);
            if (IsPicture(path))
                entryTitle += QStringLiteral(" (picture)");
            appendEntry(entryTitle, path);
        }
    }
    PlShowCount();
}

void Playlist::rememberFolder(const QString& path) {
    PlayerSettings& settings = playerSettings();
    settings.Path = FolderOf(path);
    PlayerSettings::put(QStringLiteral("Path"), settings.Path);
}

void Playlist::AskMediaFile() {
    AddName.clear();
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Open Media file");
    request.initialFolder = playerSettings().Path;
    request.filter = kMediaFilter;
    request.filterIndex = mediaFilterIndex();
    const std::optional<Dialogs::FileChoice> choice = services().dialogs->openFile(request);
    if (!choice || choice->path.isEmpty())
        return;
    mediaFilterIndex() = choice->filterIndex;
    AddName = FileNameOf(choice->path);
    AddTitle = FriendlyName(AddName);
    AddPath = choice->path;
    rememberFolder(choice->path);
}

void Playlist::AddFromDir() {
    const QString folder = BrowseFolder(QStringLiteral("Select Directory containing Media Files:"));
    if (folder.isEmpty())
        return;
    appendFolder(folder);
    PlShowCount();
}

void Playlist::PlRemoveAt(int index) {
    if (index >= 0 && index < count()) {
        delete m_face.PlNames->takeItem(index);
        PlPath.removeAt(index);
        if (index >= count())
            index = count() - 1;
        select(index);
    }
    PlShowCount();
}

void Playlist::PlRemoveSelected() {
    PlRemoveAt(selectedIndex());
}

void Playlist::PlMoveEntry(int direction) {
    const int from = selectedIndex();
    if (from < 0)
        return;
    const int to = from + direction;
    if (to < 0 || to >= count())
        return;
    QListWidget* list = m_face.PlNames;
    const QString name = list->item(from)->text();
    list->item(from)->setText(list->item(to)->text());
    list->item(to)->setText(name);
    PlPath.swapItemsAt(from, to);
    select(to);
}

void Playlist::PlClear() {
    m_face.PlNames->clear();
    PlPath.clear();
    m_playback.TNum = 1;
    m_covers.clearCover();
    setPlaylistName(QStringLiteral("untitled"));
    PlShowCount();
    m_covers.PLCover.clear();
}

void Playlist::PlShowCount() {
    m_face.Lbl[kLblEntryCount]->setText(PlayerSettings::intText(count(), true));
}

void Playlist::PlRead(const QString& file) {
    setPlaylistName(FriendlyName(file));
    // The picture found, not the base: a base whose folder holds a dot
    // ("my.lists/Rock") would be taken for a file name and show nothing.
    m_covers.PLCover = FindPicture(StripExt(file));
    m_covers.LoadCover(m_covers.PLCover);

    QFile input(file);
    if (input.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = input.readAll();
        input.close();
        const int friendly = playerSettings().FriendlyNames;
        const auto entries = PlaylistFile::parse(bytes, file, friendly);
        for (const PlaylistFile::Entry& entry : entries) {
            if (count() >= PlaylistFile::kMaxEntries)
                break;
            appendEntry(entry.titled ? entry.name : EntryTitle::forFile(entry.path, entry.name, friendly),
                        entry.path);
        }
    }
    PlShowCount();
}

void Playlist::PlLoad() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Load Playlist");
    request.initialFolder = playerSettings().Path;
    request.filter = kPlaylistFilter;
    const std::optional<Dialogs::FileChoice> choice = services().dialogs->openFile(request);
    if (!choice || choice->path.isEmpty())
        return;
    rememberFolder(choice->path);
    if (playerSettings().ClearPLFirst == 1)
        PlClear();
    PlRead(choice->path);
    if (playerSettings().AutoPlay == 1) {
        m_playback.TNum = 1;
        emit playRequested();
    }
}

void Playlist::PlSave() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Save Playlist");
    request.initialFolder = playerSettings().Path;
    request.filter = kSaveFilter;
    const std::optional<Dialogs::FileChoice> choice = services().dialogs->saveFile(request);
    if (!choice || choice->path.isEmpty())
        return;
    rememberFolder(choice->path);
    WritePL(choice->path);
    setPlaylistName(FriendlyName(choice->path));
}

bool Playlist::WritePL(const QString& target) {
    const QByteArray text = PlaylistFile::writeM3U(PlPath, FolderOf(target));
    QFile output(target);
    const bool written = output.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         output.write(text) == text.size() && output.flush();
    output.close();
    if (!written) {
        services().dialogs->message(QStringLiteral("Unable to write Playlist! Is the file read-only?"),
                                    QStringLiteral("Cantabox"));
    }
    return written;
}

void Playlist::PlNames_DblClick() {
    const int index = selectedIndex();
    if (index < 0)
        return;
    m_playback.TNum = index + 1;
    emit playRequested();
}

void Playlist::dragEnter(QDragEnterEvent* event) {
    if (localFiles(event->mimeData()).isEmpty()) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void Playlist::drop(QDropEvent* event) {
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    for (const QString& path : files)
        PlAddEntry(path, path, FriendlyName(path));
}

bool Playlist::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_face.PlNames || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
        PlRemoveSelected();
        return true;
    }
    // Once the list has been clicked it holds the keyboard; the window's hot
    // keys must still work then. Keys without a character (arrows, page keys)
    // and Enter stay with the list for moving through it.
    const int ascii = key->key() == Qt::Key_Escape ? 27
                      : key->text().isEmpty()      ? 0
                                                   : key->text().at(0).unicode();
    if (ascii == 27 || ascii >= 32) {
        emit keyTyped(ascii);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
