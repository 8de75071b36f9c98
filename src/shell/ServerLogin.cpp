#include "shell/ServerLogin.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/CatalogueTransfer.h"
#include "catalogue/core/EngineError.h"
#include "platform/Services.h"
#include "shell/ProductInfo.h"

#include <memory>

namespace ServerLogin {

bool prepare(const QString& connectionText) {
    Dialogs& dialogs = *services().dialogs;
    std::unique_ptr<CatalogueDb> db;
    while (!db) {
        try {
            db = std::make_unique<CatalogueDb>(QStringLiteral("ServerLogin"), connectionText);
        } catch (const EngineError& error) {
            const Dialogs::Answer answer = dialogs.message(
                QStringLiteral("The catalogue server cannot be reached:\n%1").arg(error.description()),
                ProductInfo::kTitle, Dialogs::Icon::Critical, Dialogs::Buttons::RetryCancel);
            if (answer != Dialogs::Answer::Retry)
                return false;
        }
    }
    const QSqlDatabase connection = db->database();
    if (CatalogueEngine::of(connection).hasTable(connection, QStringLiteral("MP3")))
        return true;
    const Dialogs::Answer make =
        dialogs.message(QStringLiteral("The catalogue on the server has no tables yet. Make them now?"),
                        ProductInfo::kTitle, Dialogs::Icon::Question, Dialogs::Buttons::YesNo);
    if (make != Dialogs::Answer::Yes)
        return false;
    try {
        CatalogueTransfer::ensureCatalogue(connection);
    } catch (const EngineError& error) {
        dialogs.message(
            QStringLiteral("The catalogue's tables could not be made:\n%1").arg(error.description()),
            ProductInfo::kTitle, Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace ServerLogin
