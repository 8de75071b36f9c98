#include "shell/IndexBuildDialog.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/TrigramIndex.h"
#include "shell/ProductInfo.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <memory>

namespace {

/// The dialog shows itself only when the work is going to take longer.
constexpr int kShowAfterMs = 500;

std::unique_ptr<QProgressDialog> progressDialog(QWidget* parent) {
    auto dialog =
        std::make_unique<QProgressDialog>(QStringLiteral("Preparing the catalogue for fast searching..."),
                                          QStringLiteral("Cancel"), 0, 100, parent);
    dialog->setObjectName(QStringLiteral("IndexBuildDialog"));
    dialog->setWindowTitle(ProductInfo::kTitle);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(kShowAfterMs);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
    return dialog;
}

} // namespace

bool IndexBuildDialog::run(QWidget* parent, const QString& catalogueFile) {
    try {
        CatalogueDb catalogue(QStringLiteral("IndexBuild"), catalogueFile);
        // Made only when there is work to show: building, or taking in the
        // rows other programs changed.
        std::unique_ptr<QProgressDialog> dialog;
        return TrigramIndex::ensure(catalogue.database(), [&](qint64 done, qint64 total) {
            if (!dialog)
                dialog = progressDialog(parent);
            // Once shown, the modal dialog serves the window events itself when
            // its value changes; until then the windows only repaint.
            dialog->setValue(total > 0 ? int(done * 100 / total) : 100);
            if (!dialog->isVisible())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return !dialog->wasCanceled();
        });
    } catch (const EngineError&) {
        // The windows report a catalogue they cannot open when they open it.
        return false;
    }
}
