#include "shell/IndexBuildDialog.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/TrigramIndex.h"
#include "shell/ProductInfo.h"

#include <QProgressDialog>

namespace {

/// The dialog shows itself only when the build is going to take longer.
constexpr int kShowAfterMs = 500;

} // namespace

bool IndexBuildDialog::run(QWidget* parent, const QString& catalogueFile) {
    try {
        CatalogueDb catalogue(QStringLiteral("IndexBuild"), catalogueFile);
        const QSqlDatabase db = catalogue.database();
        if (TrigramIndex::state(db) != TrigramIndex::State::Missing)
            return TrigramIndex::state(db) == TrigramIndex::State::Ready;
        QProgressDialog dialog(QStringLiteral("Preparing the catalogue for fast searching..."),
                               QStringLiteral("Cancel"), 0, 100, parent);
        dialog.setObjectName(QStringLiteral("IndexBuildDialog"));
        dialog.setWindowTitle(ProductInfo::kTitle);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(kShowAfterMs);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setValue(0);
        return TrigramIndex::build(db, [&dialog](qint64 done, qint64 total) {
            // A modal dialog serves the window events while its value changes.
            dialog.setValue(total > 0 ? int(done * 100 / total) : 100);
            return !dialog.wasCanceled();
        });
    } catch (const EngineError&) {
        // The windows report a catalogue they cannot open when they open it.
        return false;
    }
}
