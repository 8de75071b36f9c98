#pragma once

#include "scan/core/InsertRows.h"

#include <QElapsedTimer>
#include <QPointer>

class frmResult;

/// The result window's side of the insert: the grid's redrawing, the status
/// lines, and the serving of pending events. A row's status is shown and
/// events are served at most every few dozen milliseconds: once per row would
/// cost more than the insert itself, and the screen could not show more.
class ResultInsertProgress : public InsertProgress {
public:
    explicit ResultInsertProgress(frmResult* window);
    void setRedraw(bool on) override;
    void rowInserted(int row, std::span<const QString> values) override;
    void finished(const QString& status) override;

    static constexpr qint64 kRepaintIntervalMs = 40;

private:
    QPointer<frmResult> m_window;
    QElapsedTimer m_sinceRepaint;
};
