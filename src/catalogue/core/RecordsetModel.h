#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class QItemSelectionModel;
class Recordset;

/// A grid's view of a recordset: one line per row, one column per field,
/// headed by the column names. Edits become changes of that row, written as
/// the recordset writes them (on leaving the row). `follow` keeps a view's
/// current row and the recordset's current row equal in both directions.
/// A refused move or change is reported by `engineError`, never thrown into
/// the view.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordsetModel(Recordset* recordset, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void follow(QItemSelectionModel* selection);

signals:
    void engineError(const QString& description);

private:
    void showCurrentRow();
    void moveToRow(const QModelIndex& current);

    QPointer<Recordset> m_recordset;
    QPointer<QItemSelectionModel> m_selection;
    bool m_syncing = false;
};
