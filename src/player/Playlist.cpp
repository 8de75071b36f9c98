#include "player/Playlist.h"

#include "platform/Services.h"
#include "player/CoverArt.h"
#include "player/core/EntryTitle.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/core/PlaylistFile.h"
#include "player/core/modCommon.h"
#include "player/frmRondel.h"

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

Playlist::Playlist(frmRondel& player) : m_player(player) {}

int& Playlist::mediaFilterIndex() {
    static int index = 1;
    return index;
}

void Playlist::attach() {
    QListWidget* list = m_player.PlNames;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { PlNames_DblClick(); });
    m_player.setAcceptDrops(true);
}

int Playlist::count() const {
    return m_player.PlNames->count();
}

int Playlist::selectedIndex() const {
    const QList<QListWidgetItem*> selected = m_player.PlNames->selectedItems();
    return selected.isEmpty() ? -1 : m_player.PlNames->row(selected.first());
}

void Playlist::select(int index) {
    QListWidget* list = m_player.PlNames;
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
    m_player.PlNames->addItem(name);
    m_player.PlPath.append(path);
    if (m_player.TNum == 0)
        m_player.TNum = 1;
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
    if (!m_player.AddName.isEmpty()) {
        const QString path = m_player.AddPath;
        if (PlaylistFile::formatOf(path) != PlaylistFile::Format::None) {
            PlRead(path);
        } else if (QFileInfo(path).isDir()) {
            appendFolder(path);
        } else {
            // A path that names nothing is added too: playing it marks it
            // as not found.
            QString title = EntryTitle::forFile(path, m_player.AddTitle, playerSettings().FriendlyNames);
            if (IsPicture(path))
                title += QStringLiteral(" (picture)");
            appendEntry(title, path);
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
    m_player.AddName.clear();
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Open Media file");
    request.initialFolder = playerSettings().Path;
    request.filter = kMediaFilter;
    request.filterIndex = mediaFilterIndex();
    const std::optional<Dialogs::FileChoice> choice = services().dialogs->openFile(request);
    if (!choice || choice->path.isEmpty())
        return;
    mediaFilterIndex() = choice->filterIndex;
    m_player.AddName = FileNameOf(choice->path);
    m_player.AddTitle = FriendlyName(m_player.AddName);
    m_player.AddPath = choice->path;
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
        delete m_player.PlNames->takeItem(index);
        m_player.PlPath.removeAt(index);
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
    QListWidget* list = m_player.PlNames;
    const QString name = list->item(from)->text();
    list->item(from)->setText(list->item(to)->text());
    list->item(to)->setText(name);
    m_player.PlPath.swapItemsAt(from, to);
    select(to);
}

void Playlist::PlClear() {
    m_player.PlNames->clear();
    m_player.PlPath.clear();
    m_player.TNum = 1;
    m_player.coverArt().clearCover();
    m_player.Lbl[kLblPlaylistName]->setText(QStringLiteral("untitled"));
    PlShowCount();
    m_player.PLCover.clear();
}

void Playlist::PlShowCount() {
    m_player.Lbl[kLblEntryCount]->setText(PlayerSettings::intText(count(), true));
}

void Playlist::PlRead(const QString& file) {
    m_player.Lbl[kLblPlaylistName]->setText(FriendlyName(file));
    // The picture found, not the base: a base whose folder holds a dot
    // ("my.lists/Rock") would be taken for a file name and show nothing.
    m_player.PLCover = FindPicture(StripExt(file));
    m_player.coverArt().LoadCover(m_player.PLCover);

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
        m_player.TNum = 1;
        m_player.PlayIt();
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
    m_player.Lbl[kLblPlaylistName]->setText(FriendlyName(choice->path));
}

bool Playlist::WritePL(const QString& target) {
    const QByteArray text = PlaylistFile::writeM3U(m_player.PlPath, FolderOf(target));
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
    m_player.TNum = index + 1;
    m_player.PlayIt();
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
    for (const QString& path : files) {
        m_player.AddName = path;
        m_player.AddPath = path;
        m_player.AddTitle = FriendlyName(path);
        PlAddEntry();
    }
}

bool Playlist::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_player.PlNames || event->type() != QEvent::KeyPress)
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
        m_player.Form_KeyPress(ascii);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The player window's procedures for the playlist and its files.
void frmRondel::PlAddEntry() {
    playlist().PlAddEntry();
}
void frmRondel::AskMediaFile() {
    playlist().AskMediaFile();
}
void frmRondel::AddFromDir() {
    playlist().AddFromDir();
}
void frmRondel::PlRemoveAt(int index) {
    playlist().PlRemoveAt(index);
}
void frmRondel::PlRemoveSelected() {
    playlist().PlRemoveSelected();
}
void frmRondel::PlMoveEntry(int direction) {
    playlist().PlMoveEntry(direction);
}
void frmRondel::PlClear() {
    playlist().PlClear();
}
void frmRondel::PlShowCount() {
    playlist().PlShowCount();
}
void frmRondel::PlRead(const QString& file) {
    playlist().PlRead(file);
}
void frmRondel::PlLoad() {
    playlist().PlLoad();
}
void frmRondel::PlSave() {
    playlist().PlSave();
}
bool frmRondel::WritePL(const QString& target) {
    return playlist().WritePL(target);
}
void frmRondel::dragEnterEvent(QDragEnterEvent* event) {
    playlist().dragEnter(event);
}
void frmRondel::dropEvent(QDropEvent* event) {
    playlist().drop(event);
}
