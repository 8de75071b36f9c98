#pragma once

#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "scan/core/ScanRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

/// What the result window shows while its rows go into the catalogue.
class InsertProgress {
public:
    virtual ~InsertProgress() = default;
    /// The grid stops or resumes redrawing.
    virtual void setRedraw(bool on) = 0;
    /// Row `row` has been inserted with these values (shown by "Inserting... ").
    /// The window decides how often it repaints and serves pending events.
    virtual void rowInserted(int row, std::span<const QString> values) = 0;
    /// The status line's text once every row is in.
    virtual void finished(const QString& status) = 0;
    /// Asked before each row and before the commit: true stops the insert and
    /// rolls it back, so that nothing of it is stored.
    virtual bool stopRequested() const { return false; }
};

struct InsertOutcome {
    enum class Result { Inserted, NoData, Failed, Stopped, Cancelled };
    Result result = Result::Failed;
    /// Rows stored in the catalogue (also the rows before a failure).
    int stored = 0;
    /// Rows of the grid.
    int total = 0;
    /// The engine's description of a failure.
    QString error;
};

/// What an insert does with the songs a disk already has in the catalogue.
enum class RescanChoice {
    Replace, ///< its old songs are removed and the new ones added, all or nothing
    Add,     ///< the new songs are appended to the old ones
    Cancel   ///< nothing is written
};

/// An insert's choices beyond the grid.
struct InsertRequest {
    /// The catalogue file; empty: the program folder's.
    QString catalogueFile;
    /// The volume the rows were scanned from, recorded in the side table Disk
    /// under each disk name of the rows.
    std::optional<Volume> disk;
    /// Asked once for each disk name of the rows that already has songs in the
    /// catalogue, before anything is written; unset: Add.
    std::function<RescanChoice(const QString& diskName, qint64 songs)> existingDisk;
};

/// "The disk "CD42" already has 1234 songs in the catalogue."
QString existingDiskText(const QString& diskName, qint64 songs);

/// Appends the rows to table MP3 of the catalogue, their columns 0..6 going
/// to fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment as
/// bound text values, an empty cell as one space. Writes a plain-text record
/// of the rows to "test.txt" in the program folder when it can be created
/// (the insert goes on without it otherwise). All rows run in one
/// transaction; when a row is refused, the rows before it are committed
/// (unless the engine itself undid the transaction, as it does when the disk
/// is full) and the error is returned. The catalogue's integrity is checked
/// before the commit: a damaged catalogue gets nothing. A stop asked for by
/// the progress rolls everything back. Shows nothing itself: the caller
/// tells the user (insertOutcomeMessage).
///
/// The request's disk is recorded in the same transaction, and a disk name
/// whose songs are replaced loses its old songs and records in it too; an
/// insert that replaces anything is all or nothing: a refused row rolls it
/// back and leaves the catalogue as it was.
InsertOutcome InsertRows(const QList<ScanRow>& rows, InsertProgress& progress,
                         const InsertRequest& request = {});

/// Rows kept as one block of text rather than as seven texts of their own
/// each: what the command line's scan collects while the walk goes on, in
/// half the memory, to insert them once the walk is done (the insert's
/// transaction, and its locks, last only as long as the insert).
class ScanRowSpool {
public:
    void append(const ScanRow& row);
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    /// The row as it was appended. Its texts are the spool's own, not
    /// copies: they hold only while the spool is neither changed nor gone.
    ScanRow at(qsizetype row) const;
    /// One cell of a row.
    QStringView cell(qsizetype row, int column) const;

private:
    /// A row's texts, back to back in one block.
    struct Row {
        quint32 block;
        quint32 start;
        std::array<quint32, kScanColumnCount> ends;
    };
    /// Blocks of a fixed size, filled one after the other, so that the
    /// texts are never moved as the spool grows.
    std::vector<QString> m_blocks;
    std::vector<Row> m_rows;
};

/// InsertRows() for rows kept in a spool.
InsertOutcome InsertRows(const ScanRowSpool& rows, InsertProgress& progress,
                         const InsertRequest& request = {});

/// The message box a window shows for an outcome: the count added, "No
/// DataFound", or the error with the rows that went in; none after a stop or
/// a cancel.
struct InsertMessage {
    QString text;
    QString title;
    Dialogs::Icon icon;
};
std::optional<InsertMessage> insertOutcomeMessage(const InsertOutcome& outcome);

/// "Inserting... " and the values, each in apostrophes, separated by ", ";
/// an empty value shows as ' '.
QString insertingStatus(const QStringList& values);

/// One line of the insert record (without its line end): every cell but the
/// last followed by ";", each such pair and the last cell padded on the left
/// to at least two characters.
QString insertLogLine(const QStringList& values);
