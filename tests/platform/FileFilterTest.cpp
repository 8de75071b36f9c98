#include "platform/gui/QtDialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

// The player's and the catalogue's "description|patterns" filters as the file
// dialog lists them: each pattern once.
TEST(FileFilters, EachPatternShowsOnce) {
    EXPECT_EQ(QtDialogs::toQtFilters(QStringLiteral("MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS")),
              (QStringList{QStringLiteral("MP3 Playlists (*.M3U)"), QStringLiteral("Playlists (*.PLS)")}));
    EXPECT_EQ(QtDialogs::toQtFilters(QStringLiteral("Skin control file (*.skin)|*.skin")),
              QStringList{QStringLiteral("Skin control file (*.skin)")});
    EXPECT_EQ(QtDialogs::toQtFilters(QStringLiteral("Bitmap|*.gif;*.bmp;*.jpg|All Files|*.*")),
              (QStringList{QStringLiteral("Bitmap (*.gif *.bmp *.jpg)"), QStringLiteral("All Files (*.*)")}));
    // Other patterns in the description's parentheses are no repetition.
    EXPECT_EQ(QtDialogs::toQtFilters(QStringLiteral("Lists (M3U)|*.M3U")),
              QStringList{QStringLiteral("Lists (M3U) (*.M3U)")});
}
