#include "catalogue/core/RecordsetModel.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/Recordset.h"

#include <QItemSelectionModel>

RecordsetModel::RecordsetModel(Recordset* recordset, QObject* parent)
    : QAbstractTableModel(parent), m_recordset(recordset) {
    connect(recordset, &Recordset::aboutToReset, this, [this] { beginResetModel(); });
    connect(recordset, &Recordset::reset, this, [this] { endResetModel(); });
    connect(recordset, &Recordset::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(recordset, &Recordset::rowInserted, this, [this] { endInsertRows(); });
    // The view picks another current row while rows go; the recordset says
    // which row is current afterwards.
    connect(recordset, &Recordset::rowAboutToBeRemoved, this, [this](int row) {
        m_syncing = true;
        beginRemoveRows({}, row, row);
    });
    connect(recordset, &Recordset::rowRemoved, this, [this] {
        endRemoveRows();
        m_syncing = false;
    });
    connect(recordset, &Recordset::rowChanged, this, [this](int row) {
        if (columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(recordset, &Recordset::moveComplete, this, &RecordsetModel::showCurrentRow);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_recordset ? 0 : m_recordset->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_recordset ? 0 : m_recordset->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_recordset)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_recordset->valueAt(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !m_recordset)
        return {};
    if (orientation == Qt::Horizontal)
        return m_recordset->fieldName(section);
    return section + 1;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole || !m_recordset)
        return false;
    try {
        m_recordset->moveTo(index.row());
        m_recordset->setValue(m_recordset->fieldName(index.column()), value.toString());
    } catch (const EngineError& error) {
        emit engineError(error.description());
        return false;
    }
    return true;
}

void RecordsetModel::follow(QItemSelectionModel* selection) {
    m_selection = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveToRow(current); });
    showCurrentRow();
}

void RecordsetModel::moveToRow(const QModelIndex& current) {
    if (m_syncing || !m_recordset || !current.isValid() || current.row() == m_recordset->currentIndex())
        return;
    m_syncing = true;
    try {
        m_recordset->moveTo(current.row());
    } catch (const EngineError& error) {
        m_syncing = false;
        showCurrentRow(); // the recordset stayed: so does the view
        emit engineError(error.description());
        return;
    }
    m_syncing = false;
}

void RecordsetModel::showCurrentRow() {
    if (m_syncing || !m_selection || !m_recordset)
        return;
    m_syncing = true;
    const int row = m_recordset->currentIndex();
    const int column = std::max(0, m_selection->currentIndex().column());
    if (row < 0)
        m_selection->clearCurrentIndex();
    else
        m_selection->setCurrentIndex(index(row, column),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}
