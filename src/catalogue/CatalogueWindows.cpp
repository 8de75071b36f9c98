#include "catalogue/CatalogueWindows.h"

#include "catalogue/SearchForm.h"
#include "catalogue/Utvalg.h"
#include "catalogue/frmEditor.h"
#include "platform/gui/WindowRegistry.h"

void registerCatalogueWindows(WindowRegistry& registry) {
    registry.registerWindow(QStringLiteral("frmEditor"), &frmEditor::create);
    registry.registerWindow(QStringLiteral("SearchForm"), [] { return new SearchForm(); });
    registry.registerWindow(QStringLiteral("Utvalg"), &Utvalg::create);
}
