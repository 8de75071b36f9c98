#include "scan/core/ScanResultModel.h"

int ScanResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ScanResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kScanColumnCount;
}

QVariant ScanResultModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows[index.row()][index.column()];
    return {};
}

bool ScanResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    m_rows[index.row()][index.column()] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ScanResultModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ScanResultModel::appendRows(const QList<ScanRow>& rows) {
    if (rows.isEmpty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

void ScanResultModel::clear() {
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ScanResultModel::fillEmpty(int column, const QString& text) {
    if (column < 0 || column >= kScanColumnCount)
        return 0;
    int filled = 0, first = -1, last = -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        QString& cell = m_rows[r][column];
        // A cell of blanks is as empty as one without any: the catalogue
        // stores both as one space.
        if (!cell.trimmed().isEmpty())
            continue;
        cell = text;
        ++filled;
        if (first < 0)
            first = r;
        last = r;
    }
    if (filled > 0)
        emit dataChanged(index(first, column), index(last, column), {Qt::DisplayRole, Qt::EditRole});
    return filled;
}
