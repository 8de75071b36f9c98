#include "catalogue/BoundField.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/Recordset.h"

#include <QLineEdit>

BoundField::BoundField(QLineEdit* box, Recordset* recordset, const QString& column, QObject* parent)
    : QObject(parent), m_box(box), m_recordset(recordset), m_column(column) {
    connect(recordset, &Recordset::moveComplete, this, &BoundField::refresh);
    connect(recordset, &Recordset::reset, this, &BoundField::refresh);
    connect(recordset, &Recordset::rowChanged, this, [this](int index) {
        if (m_recordset && index == m_recordset->currentIndex())
            refresh();
    });
    connect(box, &QLineEdit::textEdited, this, &BoundField::typed);
    refresh();
}

void BoundField::refresh() {
    if (!m_box || !m_recordset)
        return;
    const QString shown = m_recordset->hasCurrentRow() ? m_recordset->text(m_column) : QString();
    if (m_box->text() == shown) // keeps the cursor where the user types
        return;
    m_box->setText(shown);
    // A path longer than the box would otherwise show only its end, which
    // hides the folders that tell one copy of a song from another.
    m_box->setCursorPosition(0);
}

void BoundField::typed(const QString& text) {
    if (!m_recordset || !m_recordset->hasCurrentRow())
        return; // no row to change: the text stays in the box only
    try {
        m_recordset->setValue(m_column, text);
    } catch (const EngineError&) {
        // The row cannot take a change now; the box keeps what was typed.
    }
}
