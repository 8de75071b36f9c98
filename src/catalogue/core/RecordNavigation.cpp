#include "catalogue/core/RecordNavigation.h"

#include "catalogue/core/Recordset.h"
#include "platform/Services.h"

namespace RecordNavigation {

void next(Recordset& rs) {
    if (!rs.eof())
        rs.moveNext();
    if (rs.eof() && rs.recordCount() > 0) {
        services().dialogs->beep();
        rs.moveLast();
    }
}

void previous(Recordset& rs) {
    if (!rs.bof())
        rs.movePrevious();
    if (rs.bof() && rs.recordCount() > 0) {
        services().dialogs->beep();
        rs.moveFirst();
    }
}

void deleteAndMoveOn(Recordset& rs) {
    rs.deleteCurrent();
    rs.moveNext();
    if (rs.eof())
        rs.moveLast();
}

} // namespace RecordNavigation
