#include "player/accessories/frmInfo.h"

#include "platform/Services.h"
#include "platform/gui/TwipScale.h"
#include "player/core/PlayerSettings.h"
#include "player/core/modCommon.h"
#include "scan/core/Id3v1Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kTitle = QStringLiteral("Cantabox");

QLineEdit* edit(const char* name, int maxLength) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    return box;
}
} // namespace

frmInfo::frmInfo(PlayerLink* player, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), m_player(player) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Track Info"));
    buildControls();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &frmInfo::Timer1_Timer);
    connect(cbEdit, &QCheckBox::toggled, cmdSave, &QPushButton::setEnabled);
    connect(cmdCurrent, &QPushButton::clicked, this, &frmInfo::GetInfo);
    connect(cmdSave, &QPushButton::clicked, this, &frmInfo::SaveIDTag);
    connect(cmdOk, &QPushButton::clicked, this, &QWidget::close);
    Form_Load();
}

void frmInfo::buildControls() {
    using namespace id3v1;
    txtFileName = edit("txtFileName", 32767);
    txtFileName->setReadOnly(true);
    txtFileName->setMinimumWidth(TwipScale::primary().toPixelsX(5670));
    txtTitle = edit("txtTitle", kTextWidth);
    txtArtist = edit("txtArtist", kTextWidth);
    txtAlbum = edit("txtAlbum", kTextWidth);
    txtTrack = edit("txtTrack", 2);
    txtYear = edit("txtYear", kYearWidth);
    txtComment = edit("txtComment", kPlayerCommentWidth);
    cboGenre = new QComboBox;
    cboGenre->setObjectName(QStringLiteral("cboGenre"));
    cboGenre->addItems(genreList());
    imgCover = new QLabel;
    imgCover->setObjectName(QStringLiteral("imgCover"));
    imgCover->setToolTip(QStringLiteral("Album Cover"));
    imgCover->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgCover->setScaledContents(true);
    imgCover->setFixedSize(TwipScale::primary().toPixels(2100, 2100));
    cbEdit = new QCheckBox(QStringLiteral("Edit"));
    cbEdit->setObjectName(QStringLiteral("cbEdit"));
    cmdCurrent = new QPushButton(QStringLiteral("Current"));
    cmdCurrent->setObjectName(QStringLiteral("cmdCurrent"));
    cmdSave = new QPushButton(QStringLiteral("Save"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setEnabled(false);
    cmdOk = new QPushButton(QStringLiteral("OK"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    Label9 = new QLabel(
        QStringLiteral("Click \"Edit\" to avoid tag updates. NOTE: Tag cannot be saved if file is playing!"));
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setWordWrap(true);

    auto* fields = new QGridLayout;
    const auto row = [fields](int r, const char* caption, QWidget* widget, int span = 3) {
        fields->addWidget(new QLabel(QString::fromLatin1(caption)), r, 0);
        fields->addWidget(widget, r, 1, 1, span);
    };
    row(0, "Title", txtTitle);
    row(1, "Artist", txtArtist);
    row(2, "Album", txtAlbum);
    row(3, "Track", txtTrack, 1);
    fields->addWidget(new QLabel(QStringLiteral("Year")), 3, 2);
    fields->addWidget(txtYear, 3, 3);
    row(4, "Genre", cboGenre);
    row(5, "Comment", txtComment);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cbEdit, cmdCurrent, cmdSave, cmdOk})
        buttons->addWidget(w);
    auto* body = new QGridLayout(this);
    body->addWidget(new QLabel(QStringLiteral("File")), 0, 0);
    body->addWidget(txtFileName, 0, 1, 1, 2);
    body->addLayout(fields, 1, 0, 1, 2);
    body->addWidget(imgCover, 1, 2, Qt::AlignRight | Qt::AlignTop);
    body->addWidget(Label9, 2, 0, 1, 2);
    body->addLayout(buttons, 2, 2);
    setFixedSize(TwipScale::primary().toPixels(6525, 2895).expandedTo(sizeHint()));
}

void frmInfo::Form_Load() {
    if (m_player)
        setWindowIcon(m_player->playerIcon());
    show();
    GetInfo();
    Timer1->start();
}

void frmInfo::GetInfo() {
    if (!m_player)
        return;
    const id3v1::TrackTag tag = m_player->trackTag();
    txtFileName->setText(m_player->songPath());
    txtTitle->setText(id3v1::shownText(tag.Title));
    txtArtist->setText(id3v1::shownText(tag.Artist));
    txtAlbum->setText(id3v1::shownText(tag.Album));
    txtYear->setText(id3v1::shownText(tag.Year));
    txtComment->setText(id3v1::shownText(tag.Comment));
    // A file without a tag has no track: its cleared blank (byte 32) would
    // show as "32" and be saved back as a track.
    txtTrack->setText(tag.hasTrack() ? QStringLiteral("%1").arg(int(tag.Track), 2, 10, QLatin1Char('0'))
                                     : QString());
    cboGenre->setCurrentIndex(id3v1::genreIndexFromByte(tag.Genre));
    SetCover();
}

void frmInfo::SetCover() {
    if (txtAlbum->text().isEmpty())
        return; // keeps the cover of the track shown before
    const QString folder = modCommon::FolderOf(txtFileName->text());
    const QString artist = txtArtist->text().trimmed();
    const QString album = txtAlbum->text().trimmed();
    // Later finds win: album alone, then artist-album, then artist - album.
    QString cover = modCommon::FindPicture(folder + album);
    if (!artist.isEmpty()) {
        for (const QString& name :
             {artist + QLatin1Char('-') + album, artist + QStringLiteral(" - ") + album}) {
            const QString found = modCommon::FindPicture(folder + name);
            if (!found.isEmpty())
                cover = found;
        }
    }
    QPixmap picture;
    if (!cover.isEmpty() && picture.load(cover))
        imgCover->setPixmap(picture);
    else
        imgCover->clear();
}

void frmInfo::Timer1_Timer() {
    if (m_player && !cbEdit->isChecked() && m_player->songPath() != txtFileName->text())
        GetInfo();
}

void frmInfo::SaveIDTag() {
    const QString trackText = txtTrack->text().trimmed();
    const int track = trackText.isEmpty() ? 0 : toInt16(trackText).value_or(-1);
    if (track < 0 || track > 255) {
        services().dialogs->message(QStringLiteral("The track number must lie between 0 and 255."), kTitle,
                                    Dialogs::Icon::Warning);
        return;
    }
    id3v1::TagFields fields;
    fields.title = txtTitle->text();
    fields.artist = txtArtist->text();
    fields.album = txtAlbum->text();
    fields.year = txtYear->text();
    fields.comment = txtComment->text();
    fields.track = QString::number(track);
    fields.genreIndex = cboGenre->currentIndex();
    const QString message = id3v1::saveOutcomeMessage(id3v1::SaveIDTag(txtFileName->text(), fields));
    if (!message.isEmpty())
        services().dialogs->message(message, kTitle, Dialogs::Icon::None, Dialogs::Buttons::Ok);
}
