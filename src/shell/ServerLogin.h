#pragma once

#include <QString>

/// Reaching a catalogue on a server from the windows: a connection the server
/// refuses (a failed login, a server that is down) shows the server's message
/// and offers Retry; a server catalogue without tables is made after a
/// question. Passwords are never asked for or kept: libpq finds them
/// (~/.pgpass, a service file, PGPASSWORD).
namespace ServerLogin {

/// Connects to the server catalogue and makes sure it has its tables. True
/// when it is ready; false when the user gave up (Cancel, or No to making the
/// tables), the reason shown already.
bool prepare(const QString& connectionText);

} // namespace ServerLogin
