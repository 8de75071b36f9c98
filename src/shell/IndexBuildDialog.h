#pragma once

#include <QString>

class QWidget;

/// Builds the catalogue's search index when the catalogue has none yet (the
/// first start after the catalogue was made, or after an older catalogue was
/// restored), with a progress dialog when that takes a while. Cancel leaves
/// the catalogue as it was: searches then match patterns alone until the
/// next start builds the index.
namespace IndexBuildDialog {

/// True when the index is ready afterwards.
bool run(QWidget* parent, const QString& catalogueFile);

} // namespace IndexBuildDialog
