#include "catalogue/SearchForm.h"

#include "catalogue/Utvalg.h"
#include "platform/gui/WindowRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QStringList kFileTypes{QStringLiteral("MP3"),   QStringLiteral("MP2"), QStringLiteral("WAV"),
                             QStringLiteral("MID"),   QStringLiteral("VQF"), QStringLiteral("AAC"),
                             QStringLiteral("LQT"),   QStringLiteral("WMA"), QStringLiteral("ASF"),
                             QStringLiteral("Custom")};

} // namespace

SearchForm::SearchForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(QStringLiteral("Search criteria"));
    setModal(false);
    buildControls();
    // Form_Load
    CustomExt->hide();
    CustomExt->setText(QStringLiteral("MP3"));
    Label13->hide();
    Option1[1]->setChecked(true);
    Combo1->addItems(kFileTypes);
    Combo1->setCurrentIndex(0);
}

QLineEdit* SearchForm::addField(QGridLayout* grid, int row, const char* name, const char* caption,
                                int width) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    label->setBuddy(box);
    // Widths in the proportions of the design (twips / 15 = pixels at 96 dpi).
    box->setMinimumWidth(width / 15);
    if (width < 2000)
        box->setMaximumWidth(width / 15 + 20);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1, Qt::AlignLeft);
    if (width >= 2000)
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

void SearchForm::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Search criteria"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);
    layout->addWidget(heading);
    auto* hint = new QLabel(QStringLiteral("You may just type a part of a string:"), this);
    hint->setObjectName(QStringLiteral("Label2"));
    auto* example = new QLabel(QStringLiteral("e.g. \"rolling\" finds The Rolling Stones."), this);
    example->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(hint);
    layout->addWidget(example);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    txtArtist = addField(grid, 0, "txtArtist", "Name of Artist:", 2655);
    txtSong = addField(grid, 1, "txtSong", "Name of Song:", 2655);
    txtAlbum = addField(grid, 2, "txtAlbum", "Name of Album:", 2655);
    txtYear = addField(grid, 3, "txtYear", "Which year:", 735);
    txtComment = addField(grid, 4, "txtComment", "String in comment:", 2655);
    txtVolum = addField(grid, 5, "txtVolum", "Disk volum:", 1215);
    txtPath = addField(grid, 6, "txtPath", "Which path:", 2655);

    grid->addWidget(new QLabel(QStringLiteral("Search using boolean expr.:"), this), 7, 0);
    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i : {1, 2}) {
        Option1[size_t(i)] = new QRadioButton(i == 1 ? QStringLiteral("And") : QStringLiteral("Or"), this);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        group->addButton(Option1[size_t(i)], i);
        options->addWidget(Option1[size_t(i)]);
    }
    options->addStretch();
    grid->addLayout(options, 7, 1);

    auto* typeLabel = new QLabel(QStringLiteral("Type of file:"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    typeLabel->setBuddy(Combo1);
    grid->addWidget(typeLabel, 8, 0);
    grid->addWidget(Combo1, 8, 1, Qt::AlignLeft);
    Label13 = new QLabel(QStringLiteral("Type ext. here:"), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    CustomExt = new QLineEdit(this);
    CustomExt->setObjectName(QStringLiteral("CustomExt"));
    CustomExt->setMaximumWidth(80);
    Label13->setBuddy(CustomExt);
    grid->addWidget(Label13, 9, 0);
    grid->addWidget(CustomExt, 9, 1, Qt::AlignLeft);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    QWidget::setTabOrder(txtArtist, txtSong);
    QWidget::setTabOrder(txtSong, txtVolum);
    QWidget::setTabOrder(txtVolum, txtPath);
    QWidget::setTabOrder(txtPath, txtAlbum);
    QWidget::setTabOrder(txtAlbum, txtYear);
    QWidget::setTabOrder(txtYear, txtComment);

    connect(Combo1, &QComboBox::activated, this, &SearchForm::Combo1_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &SearchForm::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void SearchForm::Combo1_Click() {
    CustomExt->setText(Combo1->currentText());
    if (Combo1->currentText() != QLatin1String("Custom")) {
        CustomExt->hide();
        Label13->hide();
        return;
    }
    CustomExt->setText(QStringLiteral("MP3"));
    CustomExt->show();
    Label13->show();
    CustomExt->setFocus();
}

void SearchForm::cmdSearch_Click() {
    if (Utvalg* shown = windows().find<Utvalg>()) {
        // The grid read its criteria when it loaded: only bring it forward.
        shown->raise();
        shown->activateWindow();
        return;
    }
    if (!windows().isRegistered(QStringLiteral("Utvalg")))
        windows().registerWindow(QStringLiteral("Utvalg"), &Utvalg::create);
    windows().show(QStringLiteral("Utvalg"));
}

std::array<QLineEdit*, 7> SearchForm::markerOrder() const {
    return {txtArtist, txtAlbum, txtComment, txtPath, txtSong, txtVolum, txtYear};
}

SearchCriteria SearchForm::beginSearch() {
    SearchCriteria criteria;
    criteria.useAnd = Option1[1]->isChecked();
    if (!criteria.useAnd) {
        for (QLineEdit* field : markerOrder()) {
            if (field->text().isEmpty())
                field->setText(kEmptyFieldMarker);
        }
        QCoreApplication::processEvents();
    }
    criteria.artist = txtArtist->text();
    criteria.song = txtSong->text();
    criteria.album = txtAlbum->text();
    criteria.year = txtYear->text();
    criteria.comment = txtComment->text();
    criteria.volum = txtVolum->text();
    criteria.path = txtPath->text();
    criteria.customExt = CustomExt->text();
    return criteria;
}

void SearchForm::endSearch() {
    if (Option1[1]->isChecked())
        return;
    QCoreApplication::processEvents();
    for (QLineEdit* field : markerOrder()) {
        if (field->text() == kEmptyFieldMarker)
            field->clear();
    }
}
