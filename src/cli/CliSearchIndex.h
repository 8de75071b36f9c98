#pragma once

#include "catalogue/core/SearchIndex.h"
#include "cli/CliCommands.h"

#include <memory>

/// The search index of the catalogue a command searches: built first when
/// the catalogue has none yet, brought up to date when other programs have
/// changed rows (progress shown on a terminal), so that searches are fast. Without one (a read-only
/// catalogue, an engine without the index) the command searches by pattern alone.
std::unique_ptr<SearchIndex> commandSearchIndex(const QSqlDatabase& db, const CliContext& context);
