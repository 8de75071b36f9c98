#include "catalogue/Utvalg.h"

#include "catalogue/CatalogueWindowKit.h"
#include "catalogue/SearchForm.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/Recordset.h"
#include "catalogue/core/RecordsetModel.h"
#include "catalogue/core/SearchIndex.h"
#include "catalogue/core/SearchQuery.h"
#include "catalogue/core/SpillMusikk.h"
#include "platform/gui/WaitCursor.h"
#include "platform/gui/WindowRegistry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

QWidget* Utvalg::create() {
    auto* grid = new Utvalg();
    if (grid->isOpen())
        return grid;
    delete grid;
    return nullptr;
}

Utvalg::Utvalg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Utvalg"));
    setWindowTitle(QStringLiteral("MP3"));
    setModal(false);
    setSizeGripEnabled(true);
    resize(641, 283); // 9615 by 4245 twips at 96 dpi
    buildControls();
    openResult();
}

Utvalg::~Utvalg() {
    grdDataGrid->setModel(nullptr);
    delete m_model;
    adoPrimaryRS.reset(); // before its connection
    m_db.reset();
}

void Utvalg::openResult() {
    SearchForm* form = windows().find<SearchForm>();
    try {
        const WaitCursor wait;
        m_db = std::make_unique<CatalogueDb>(QStringLiteral("Utvalg"));
        const SearchCriteria criteria = form ? form->beginSearch() : SearchCriteria{};
        try {
            const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_db->database());
            adoPrimaryRS = std::make_unique<Recordset>(
                m_db->database(), buildSearchQuery(criteria, m_db->database(), index.get()));
        } catch (const EngineError&) {
            if (form)
                form->endSearch();
            throw;
        }
        if (form)
            form->endSearch();
    } catch (const EngineError& error) {
        adoPrimaryRS.reset();
        showEngineError(error.description());
        return;
    }
    m_model = new RecordsetModel(adoPrimaryRS.get());
    grdDataGrid->setModel(m_model);
    m_model->follow(grdDataGrid->selectionModel());
    connect(m_model, &RecordsetModel::engineError, this, &showEngineError);
    connect(adoPrimaryRS.get(), &Recordset::moveComplete, this, &Utvalg::adoPrimaryRS_MoveComplete);
    adoPrimaryRS_MoveComplete();
}

void Utvalg::buildControls() {
    auto* layout = new QVBoxLayout(this);
    grdDataGrid = new QTableView(this);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDataGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::AnyKeyPressed);
    grdDataGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    layout->addWidget(grdDataGrid, 1);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    auto* buttons = new QHBoxLayout(picButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    cmdDelete = namedButton(picButtons, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdClose = namedButton(picButtons, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdFilter = namedButton(picButtons, QStringLiteral("cmdFilter"), QStringLiteral("Filter"));
    Command1 = namedButton(picButtons, QStringLiteral("Command1"), QStringLiteral("Print List"));
    Command2 = namedButton(picButtons, QStringLiteral("Command2"), QStringLiteral("Play Song"));
    Command2->setDefault(true);
    for (QPushButton* b : {cmdDelete, cmdClose, cmdFilter, Command1, Command2})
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

    connect(cmdDelete, &QPushButton::clicked, this, &Utvalg::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &Utvalg::cmdClose_Click);
    connect(cmdFilter, &QPushButton::clicked, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, &Utvalg::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Utvalg::Command2_Click);
    connect(grdDataGrid, &QAbstractItemView::doubleClicked, this, &Utvalg::Command2_Click);
    connect(cmdFirst, &QPushButton::clicked, this, &Utvalg::cmdFirst_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &Utvalg::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &Utvalg::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &Utvalg::cmdLast_Click);
    // The window sees keys before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);
}

void Utvalg::adoPrimaryRS_MoveComplete() {
    lblStatus->setText(QStringLiteral("Record: ") + QString::number(adoPrimaryRS->absolutePosition()));
}
