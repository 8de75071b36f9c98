// The selection grid's handlers: moves, delete, print, play, close, keys.
#include "catalogue/CatalogueWindowKit.h"
#include "catalogue/SearchForm.h"
#include "catalogue/Utvalg.h"
#include "catalogue/core/RecordNavigation.h"
#include "catalogue/core/Recordset.h"
#include "catalogue/core/SpillMusikk.h"
#include "platform/gui/WindowRegistry.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTableView>

void Utvalg::cmdFirst_Click() {
    engineStep([&] { adoPrimaryRS->moveFirst(); });
}

void Utvalg::cmdLast_Click() {
    engineStep([&] { adoPrimaryRS->moveLast(); });
}

void Utvalg::cmdNext_Click() {
    engineStep([&] { RecordNavigation::next(*adoPrimaryRS); });
}

void Utvalg::cmdPrevious_Click() {
    engineStep([&] { RecordNavigation::previous(*adoPrimaryRS); });
}

void Utvalg::cmdDelete_Click() {
    engineStep([&] { RecordNavigation::deleteAndMoveOn(*adoPrimaryRS); });
}

void Utvalg::cmdClose_Click() {
    if (close())
        windows().unload<SearchForm>();
}

void Utvalg::Command1_Click() {
    services().printer->setOrientation(Printer::Orientation::Landscape);
    QAbstractItemModel* model = grdDataGrid->model();
    if (!model || model->rowCount() == 0)
        return;
    // The rows and columns in view, counted before moving changes the view.
    const int firstRow = std::max(0, grdDataGrid->rowAt(0));
    const int firstColumn = std::max(0, grdDataGrid->columnAt(0));
    const QSize view = grdDataGrid->viewport()->size();
    int rows = 0;
    while (firstRow + rows < model->rowCount() &&
           grdDataGrid->rowViewportPosition(firstRow + rows) < view.height())
        ++rows;
    int columns = 0;
    while (firstColumn + columns < model->columnCount() &&
           grdDataGrid->columnViewportPosition(firstColumn + columns) < view.width())
        ++columns;
    for (int r = 0; r < rows; ++r) {
        grdDataGrid->setCurrentIndex(model->index(firstRow + r, firstColumn));
        QString line;
        for (int c = 0; c < columns; ++c)
            line += QStringLiteral("  ") + model->index(firstRow + r, firstColumn + c).data().toString();
        services().printer->printText(line);
    }
    services().printer->endDocument();
}

void Utvalg::Command2_Click() {
    if (!adoPrimaryRS || !adoPrimaryRS->hasCurrentRow())
        return; // no row, no song
    SpillMusikk(adoPrimaryRS->text(QStringLiteral("fldPath")),
                adoPrimaryRS->text(QStringLiteral("fldVolum")));
}

void Utvalg::reject() {
    cmdClose_Click();
}

bool Utvalg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !adoPrimaryRS)
        return QDialog::eventFilter(watched, event);
    switch (navigationKeyOf(static_cast<QKeyEvent*>(event))) {
    case NavigationKey::None:
        return QDialog::eventFilter(watched, event);
    case NavigationKey::Close:
        cmdClose_Click();
        break;
    case NavigationKey::First:
        cmdFirst_Click();
        break;
    case NavigationKey::Last:
        cmdLast_Click();
        break;
    case NavigationKey::Previous:
        cmdPrevious_Click();
        break;
    case NavigationKey::Next:
        cmdNext_Click();
        break;
    }
    // Handled here only: the grid would move a second time.
    return true;
}

void Utvalg::closeEvent(QCloseEvent* event) {
    unsetCursor();
    if (adoPrimaryRS && adoPrimaryRS->hasPendingChanges()) {
        // Cell changes of the current row are written as leaving it would;
        // when the engine refuses, the window stays open with them.
        if (!engineStep([&] { adoPrimaryRS->updateBatch(); })) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event); // not QDialog's, which would reject() again
}
