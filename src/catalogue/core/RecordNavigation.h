#pragma once

class Recordset;

/// The moves the record editor and the selection grid share: the same
/// buttons behave the same in both windows.
namespace RecordNavigation {

/// Next row; past the last one, beep and stay on the last.
void next(Recordset& rs);
/// Previous row; before the first one, beep and stay on the first.
void previous(Recordset& rs);
/// Deletes the current row, then makes the next row current, or the last
/// row when the deleted one was the last.
void deleteAndMoveOn(Recordset& rs);

} // namespace RecordNavigation
