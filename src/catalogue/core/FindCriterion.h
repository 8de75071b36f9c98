#pragma once

#include "catalogue/core/LikePattern.h"

#include <QString>

/// A criterion of the recordset's own find: a column name, "like" or "=",
/// and a quoted text in which a doubled quote stands for one quote. With
/// "like", "*" (or "%") matches any run of characters. Letter case is ignored.
struct FindCriterion {
    QString column;
    LikePattern pattern;

    /// Throws EngineError when the text is not such a criterion.
    static FindCriterion parse(const QString& criterion);
    /// The criterion "column like '*text*'" with the text's quotes doubled.
    static QString containing(const QString& column, const QString& text);
};
