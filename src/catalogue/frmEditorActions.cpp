// The record editor's handlers: editing, navigation, search, keys.
#include "catalogue/CatalogueWindowKit.h"
#include "catalogue/core/FindCriterion.h"
#include "catalogue/core/RecordNavigation.h"
#include "catalogue/core/SpillMusikk.h"
#include "catalogue/frmEditor.h"
#include "platform/gui/WaitCursor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmEditor::cmdAdd_Click() {
    engineStep([&] {
        Recordset& rs = *adoPrimaryRS;
        if (!(rs.bof() && rs.eof()) && rs.hasCurrentRow())
            SavedBookmark = rs.bookmark();
        rs.addNew();
        lblStatus->setText(QStringLiteral("Add record"));
        Adding = true;
        SetBrowseMode(false);
    });
}

void frmEditor::cmdEdit_Click() {
    lblStatus->setText(QStringLiteral("Edit record"));
    Editing = true;
    SetBrowseMode(false);
}

void frmEditor::cmdUpdate_Click() {
    engineStep([&] {
        adoPrimaryRS->updateBatch();
        if (Adding)
            adoPrimaryRS->moveLast();
        Editing = false;
        Adding = false;
        SetBrowseMode(true);
    });
}

void frmEditor::cmdCancel_Click() {
    SetBrowseMode(true);
    Editing = false;
    Adding = false;
    // Every failure here is passed over: each step runs regardless.
    try {
        adoPrimaryRS->cancelUpdate();
    } catch (const EngineError&) {
    }
    try {
        if (SavedBookmark)
            adoPrimaryRS->setBookmark(*SavedBookmark);
        else
            adoPrimaryRS->moveFirst();
    } catch (const EngineError&) {
    }
}

void frmEditor::cmdDelete_Click() {
    engineStep([&] { RecordNavigation::deleteAndMoveOn(*adoPrimaryRS); });
}

void frmEditor::cmdRefresh_Click() {
    engineStep([&] {
        const WaitCursor wait;
        adoPrimaryRS->requery();
    });
}

void frmEditor::cmdFirst_Click() {
    engineStep([&] { adoPrimaryRS->moveFirst(); });
}

void frmEditor::cmdLast_Click() {
    engineStep([&] { adoPrimaryRS->moveLast(); });
}

void frmEditor::cmdNext_Click() {
    engineStep([&] { RecordNavigation::next(*adoPrimaryRS); });
}

void frmEditor::cmdPrevious_Click() {
    engineStep([&] { RecordNavigation::previous(*adoPrimaryRS); });
}

void frmEditor::search(const QString& field, const QString& prompt) {
    const QString answer = services().dialogs->input(prompt, QStringLiteral("Search")).value_or(QString());
    // An empty or cancelled answer leaves the last search as it was, so that
    // Find Next still repeats it.
    if (answer.isEmpty())
        return;
    FindField = field;
    FindText = answer;
    if (adoPrimaryRS->recordCount() == 0)
        return; // nothing to search in
    if (!engineStep([&] {
            adoPrimaryRS->moveFirst();
            adoPrimaryRS->find(FindCriterion::containing(FindField, FindText));
        }))
        return;
    cmdFindNext->show();
}

void frmEditor::cmdFindNext_Click() {
    if (FindField.isEmpty() || !adoPrimaryRS->hasCurrentRow()) {
        // After the last match there is no row to move on from.
        services().dialogs->beep();
        return;
    }
    engineStep([&] { adoPrimaryRS->find(FindCriterion::containing(FindField, FindText), 1); });
}

void frmEditor::cmdPlay_Click() {
    // The texts shown are played, unsaved edits included.
    SpillMusikk(txtFields[1]->text(), txtFields[3]->text());
}

void frmEditor::reject() {
    // Escape answers only while Close is there to answer it (browse mode).
    if (!Editing && !Adding)
        close();
}

bool frmEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLineEdit* box : txtFields) {
            if (watched == box) {
                cmdPlay_Click();
                return true;
            }
        }
    }
    if (event->type() != QEvent::KeyPress || !adoPrimaryRS)
        return QDialog::eventFilter(watched, event);
    const NavigationKey key = navigationKeyOf(static_cast<QKeyEvent*>(event));
    if (key == NavigationKey::None)
        return QDialog::eventFilter(watched, event);
    if (Editing || Adding)
        return key == NavigationKey::Close; // Escape must not reach the dialog
    switch (key) {
    case NavigationKey::Close:
        close();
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
    case NavigationKey::None:
        break;
    }
    return true;
}

void frmEditor::closeEvent(QCloseEvent* event) {
    if (adoPrimaryRS && adoPrimaryRS->hasPendingChanges() && !Adding && !Editing) {
        // Typed changes of the current row are written as leaving it would;
        // when the engine refuses, the window stays open with them.
        if (!engineStep([&] { adoPrimaryRS->updateBatch(); })) {
            event->ignore();
            return;
        }
    }
    cmdFindNext->hide();
    unsetCursor();
    QWidget::closeEvent(event); // not QDialog's, which would reject() again
}
