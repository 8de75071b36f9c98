#include "catalogue/core/RecordsetModel.h"

#include "CatalogueFixture.h"
#include "TestHome.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/Recordset.h"
#include "catalogue/core/SearchQuery.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

namespace {

TEST(RecordsetModelTest, ShowsRowsAndKeepsTheCurrentRowInStepBothWays) {
    TestHome home;
    home.makeCatalogue();
    const QString file = home.file(QStringLiteral("Cantabox.mdb"));
    QList<FixtureRow> rows;
    for (const char* artist : {"A", "B", "C", "D"})
        rows << FixtureRow{QStringLiteral("V"), QStringLiteral("/x.mp3"), QString::fromLatin1(artist),
                           QStringLiteral("s"), QStringLiteral("al"),     QStringLiteral("y"),
                           QStringLiteral("c")};
    insertRows(file, rows);

    CatalogueDb db(QStringLiteral("model"));
    Recordset set(db.database(), buildSearchQuery(SearchCriteria{}));
    RecordsetModel model(&set);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QItemSelectionModel selection(&model);
    model.follow(&selection);

    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 7);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("fldArtist"));
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("C"));
    EXPECT_EQ(selection.currentIndex().row(), 0);

    set.moveLast();
    EXPECT_EQ(selection.currentIndex().row(), 3);
    selection.setCurrentIndex(model.index(1, 2), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(set.absolutePosition(), 2);

    // A cell edit is a change of its row, written when the row is left.
    EXPECT_TRUE(model.setData(model.index(1, 2), QStringLiteral("edited")));
    set.moveNext();
    EXPECT_EQ(tableRows(file, QStringLiteral("fldSong"))[1][0], QStringLiteral("edited"));

    set.deleteCurrent();
    set.moveNext();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(selection.currentIndex().row(), 2);
    set.addNew();
    EXPECT_EQ(model.rowCount(), 4);
    set.cancelUpdate();
    set.requery();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(selection.currentIndex().row(), 0);
}

} // namespace
