#pragma once

#include "scan/core/ScanRow.h"

#include <QAbstractTableModel>
#include <QList>

/// The rows a scan found, behind the result grid: seven text columns, rows
/// added at the end in the order the search hands them over. The grid's
/// cells are changed through the edit dialog (setData) and the disk-name box
/// (fillEmpty), never in place.
class ScanResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Appends rows as one insertion (a scan hands them over once per folder).
    void appendRows(const QList<ScanRow>& rows);
    void clear();
    /// Gives the text to every empty (or blank) cell of the column; cells with
    /// text keep it. Returns the number of cells filled.
    int fillEmpty(int column, const QString& text);
    const QList<ScanRow>& rows() const { return m_rows; }
    QString cell(int row, int column) const { return m_rows[row][column]; }

private:
    QList<ScanRow> m_rows;
};
