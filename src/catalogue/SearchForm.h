#pragma once

#include "catalogue/core/SearchQuery.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The search criteria: seven texts, And/Or and a file type. Search opens the
/// selection grid Utvalg, which reads the criteria when it loads.
class SearchForm : public QDialog {
    Q_OBJECT

public:
    explicit SearchForm(QWidget* parent = nullptr);

    /// For the grid's load: the criteria, with the marker put into every
    /// empty field of an OR search (the fields show it meanwhile).
    SearchCriteria beginSearch();
    /// After the grid's query: every field holding exactly the marker is
    /// emptied again.
    void endSearch();

    QLineEdit* txtArtist;
    QLineEdit* txtSong;
    QLineEdit* txtAlbum;
    QLineEdit* txtYear;
    QLineEdit* txtComment;
    QLineEdit* txtVolum;
    QLineEdit* txtPath;
    /// Option1(1) "And" and Option1(2) "Or"; index 0 is unused.
    std::array<QRadioButton*, 3> Option1{};
    QComboBox* Combo1;
    QLineEdit* CustomExt;
    QLabel* Label13;
    QPushButton* cmdSearch;
    QPushButton* cmdCancel;

private:
    void buildControls();
    QLineEdit* addField(class QGridLayout* grid, int row, const char* name, const char* caption, int width);
    void Combo1_Click();
    void cmdSearch_Click();
    /// The fields in the order the marker is put in and taken out.
    std::array<QLineEdit*, 7> markerOrder() const;
};
