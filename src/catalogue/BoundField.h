#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class Recordset;

/// Ties a text box to a column of a recordset: the box shows the column of
/// the current row (empty where there is none or the value is missing), and
/// what the user types becomes a pending change of that row.
class BoundField : public QObject {
    Q_OBJECT

public:
    BoundField(QLineEdit* box, Recordset* recordset, const QString& column, QObject* parent = nullptr);

    /// Shows the current row's value again.
    void refresh();

private:
    void typed(const QString& text);

    QPointer<QLineEdit> m_box;
    QPointer<Recordset> m_recordset;
    QString m_column;
};
