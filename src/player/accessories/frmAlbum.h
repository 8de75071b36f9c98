#pragma once

#include <QWidget>

class QLabel;

/// "Now Playing": the cover of what the player plays, stretched to the
/// largest square the window holds, centred on black.
class frmAlbum : public QWidget {
    Q_OBJECT
public:
    explicit frmAlbum(QWidget* parent = nullptr);

    /// Shows the picture of the file, or nothing when it cannot be read.
    void setCoverPicture(const QString& path);

    QLabel* Cover = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
};
