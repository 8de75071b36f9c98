#include "scan/FolderList.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSortFilterProxyModel>

/// Under the drive root's parent, only the drive root itself is shown, so the
/// root stays a node the user can choose again.
class DriveRootFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setRoot(const QString& root) {
        m_root = root;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* model = static_cast<QFileSystemModel*>(sourceModel());
        if (parent != model->index(m_root).parent())
            return true;
        return model->filePath(model->index(row, 0, parent)) == m_root;
    }

private:
    QString m_root;
};

namespace {
QString cleaned(const QString& path) {
    return path.isEmpty() ? path : QDir::cleanPath(path);
}
} // namespace

FolderList::FolderList(QWidget* parent)
    : QTreeView(parent), m_model(new QFileSystemModel(this)), m_filter(new DriveRootFilter(this)) {
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_filter->setSourceModel(m_model);
    setModel(m_filter);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setUniformRowHeights(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
}

void FolderList::setDriveRoot(const QString& root) {
    const QString top = cleaned(root);
    m_model->setRootPath(top);
    m_filter->setRoot(top);
    const QModelIndex rootIndex = m_model->index(top);
    setRootIndex(m_filter->mapFromSource(rootIndex.parent()));
    expand(m_filter->mapFromSource(rootIndex));
}

void FolderList::setPath(const QString& path) {
    const QString folder = cleaned(path);
    const QModelIndex index = m_filter->mapFromSource(m_model->index(folder));
    if (index.isValid() && index != currentIndex()) {
        setCurrentIndex(index); // comes back through onCurrentChanged
        scrollTo(index);
    }
    if (folder != m_path) {
        m_path = folder;
        emit pathChanged(m_path);
    }
}

void FolderList::onCurrentChanged(const QModelIndex& current) {
    if (!current.isValid())
        return;
    setPath(m_model->filePath(m_filter->mapToSource(current)));
}
