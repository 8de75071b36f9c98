#pragma once

class WindowRegistry;

/// Registers the record editor ("frmEditor"), the search criteria
/// ("SearchForm") and the selection grid ("Utvalg").
void registerCatalogueWindows(WindowRegistry& registry);
