#include "catalogue/frmEditor.h"

#include "catalogue/BoundField.h"
#include "catalogue/CatalogueWindowKit.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/FindCriterion.h"
#include "catalogue/core/SearchQuery.h"
#include "catalogue/core/SpillMusikk.h"
#include "platform/gui/WaitCursor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QWidget* frmEditor::create() {
    auto* editor = new frmEditor();
    if (editor->isOpen())
        return editor;
    delete editor;
    return nullptr;
}

frmEditor::frmEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEditor"));
    setWindowTitle(QStringLiteral("MP3"));
    setModal(false);
    buildControls();
    try {
        const WaitCursor wait; // a large catalogue takes a moment
        m_db = std::make_unique<CatalogueDb>(QStringLiteral("frmEditor"));
        adoPrimaryRS = std::make_unique<Recordset>(m_db->database(), editorQuery());
    } catch (const EngineError& error) {
        showEngineError(error.description());
        adoPrimaryRS.reset();
        return;
    }
    // Index order of the boxes: artist, path, song, disk name.
    const QString columns[] = {QStringLiteral("fldArtist"), QStringLiteral("fldPath"),
                               QStringLiteral("fldSong"), QStringLiteral("fldVolum")};
    for (int i = 0; i < 4; ++i)
        new BoundField(txtFields[size_t(i)], adoPrimaryRS.get(), columns[i], this);
    connect(adoPrimaryRS.get(), &Recordset::moveComplete, this, &frmEditor::adoPrimaryRS_MoveComplete);
    adoPrimaryRS_MoveComplete();
}

frmEditor::~frmEditor() {
    adoPrimaryRS.reset(); // before its connection
    m_db.reset();
}

QWidget* frmEditor::buildFields() {
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    const std::pair<int, const char*> rows[] = {
        {3, "Disk Name:"}, {1, "Path:"}, {0, "Artist:"}, {2, "Song:"}};
    int line = 0;
    for (const auto& [index, caption] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), fields);
        label->setObjectName(QStringLiteral("lblLabels_%1").arg(index));
        auto* box = new QLineEdit(fields);
        box->setObjectName(QStringLiteral("txtFields_%1").arg(index));
        box->installEventFilter(this);
        label->setBuddy(box);
        lblLabels[size_t(index)] = label;
        txtFields[size_t(index)] = box;
        grid->addWidget(label, line, 0);
        // The disk name box is about half as wide as the others.
        grid->addWidget(box, line, 1, 1, index == 3 ? 1 : 2);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return fields;
}

void frmEditor::buildControls() {
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Cantabox Editor"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    Label1->setFont(heading);
    layout->addWidget(Label1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildFields(), 1);
    auto* finds = new QVBoxLayout;
    cmdFindRec = namedButton(this, QStringLiteral("cmdFindRec"), QStringLiteral("Find Artist"));
    cmdFindSong = namedButton(this, QStringLiteral("cmdFindSong"), QStringLiteral("Find Song"));
    cmdFindNext = namedButton(this, QStringLiteral("cmdFindNext"), QStringLiteral("Find Next"));
    cmdPlay = namedButton(this, QStringLiteral("cmdPlay"), QStringLiteral("Play Song"));
    cmdPlay->setToolTip(QStringLiteral("Plays this song in your MP3 player. (WinAmp, etc.)"));
    cmdPlay->setDefault(true);
    cmdFindNext->hide();
    for (QPushButton* b : {cmdFindRec, cmdFindSong, cmdFindNext, cmdPlay})
        finds->addWidget(b);
    finds->addStretch();
    middle->addLayout(finds);
    layout->addLayout(middle, 1);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    auto* buttons = new QHBoxLayout(picButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    cmdAdd = namedButton(picButtons, QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdUpdate = namedButton(picButtons, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"));
    cmdEdit = namedButton(picButtons, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdCancel = namedButton(picButtons, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdDelete = namedButton(picButtons, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdRefresh = namedButton(picButtons, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"));
    cmdClose = namedButton(picButtons, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // Update and Cancel take the places of Add and Edit in edit mode.
    for (QPushButton* b : {cmdAdd, cmdUpdate, cmdEdit, cmdCancel, cmdDelete, cmdRefresh, cmdClose})
        buttons->addWidget(b);
    layout->addWidget(picButtons);

    const NavigationStrip strip = makeNavigationStrip(this);
    picStatBox = strip.picStatBox;
    cmdFirst = strip.cmdFirst;
    cmdPrevious = strip.cmdPrevious;
    lblStatus = strip.lblStatus;
    cmdNext = strip.cmdNext;
    cmdLast = strip.cmdLast;
    layout->addWidget(picStatBox);

    connect(cmdAdd, &QPushButton::clicked, this, &frmEditor::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmEditor::cmdEdit_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmEditor::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEditor::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditor::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmEditor::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdFirst, &QPushButton::clicked, this, &frmEditor::cmdFirst_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmEditor::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmEditor::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &frmEditor::cmdLast_Click);
    connect(cmdFindRec, &QPushButton::clicked, this,
            [this] { search(QStringLiteral("fldArtist"), QStringLiteral("Name/part of name of artist.")); });
    connect(cmdFindSong, &QPushButton::clicked, this,
            [this] { search(QStringLiteral("fldSong"), QStringLiteral("Name/part of name of song.")); });
    connect(cmdFindNext, &QPushButton::clicked, this, &frmEditor::cmdFindNext_Click);
    connect(cmdPlay, &QPushButton::clicked, this, &frmEditor::cmdPlay_Click);
    SetBrowseMode(true);
    // The window sees keys before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);
}

void frmEditor::SetBrowseMode(bool browsing) {
    // Hide before showing: for a moment all seven buttons would stand in the
    // strip, and the window would widen to hold them and stay wide.
    const std::initializer_list<QPushButton*> browseButtons = {cmdAdd, cmdEdit, cmdDelete, cmdClose,
                                                               cmdRefresh};
    const std::initializer_list<QPushButton*> editButtons = {cmdUpdate, cmdCancel};
    for (QPushButton* b : browsing ? editButtons : browseButtons)
        b->setVisible(false);
    for (QPushButton* b : browsing ? browseButtons : editButtons)
        b->setVisible(true);
    for (QPushButton* b : {cmdNext, cmdFirst, cmdLast, cmdPrevious})
        b->setEnabled(browsing);
}

void frmEditor::adoPrimaryRS_MoveComplete() {
    lblStatus->setText(QStringLiteral("Record: ") + QString::number(adoPrimaryRS->absolutePosition()));
}
