#pragma once

#include <QTreeView>

class QFileSystemModel;
class DriveRootFilter;

/// The folder list of the scan window: the folders of one drive as a tree,
/// the drive's root at the top. Hidden folders are not shown.
class FolderList : public QTreeView {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    /// The chosen folder.
    QString path() const { return m_path; }
    /// Shows the tree of the drive whose root is given.
    void setDriveRoot(const QString& root);
    /// Chooses a folder; emits pathChanged when it differs from the current one.
    void setPath(const QString& path);

signals:
    void pathChanged(const QString& path);

private:
    void onCurrentChanged(const QModelIndex& current);

    QFileSystemModel* m_model;
    DriveRootFilter* m_filter;
    QString m_path;
};
