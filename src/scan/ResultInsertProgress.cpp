#include "scan/ResultInsertProgress.h"

#include "scan/frmResult.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableView>

ResultInsertProgress::ResultInsertProgress(frmResult* window) : m_window(window) {}

void ResultInsertProgress::setRedraw(bool on) {
    if (m_window)
        m_window->MSFlexGrid1->setUpdatesEnabled(on);
}

void ResultInsertProgress::rowInserted(int row, std::span<const QString> values) {
    if (!m_window)
        return;
    if (row > 0 && m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < kRepaintIntervalMs)
        return;
    m_window->Label5->clear();
    m_window->Label1->setText(insertingStatus(QStringList(values.begin(), values.end())));
    QCoreApplication::processEvents();
    m_sinceRepaint.start();
}

void ResultInsertProgress::finished(const QString& status) {
    if (m_window)
        m_window->Label1->setText(status);
}
